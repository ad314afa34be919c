#pragma once
// How one run of the executable is set up (its command line, parsed).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct RunOptions {
    bool headless = true;
    std::filesystem::path dataDir;    ///< where prefs.json and the event logs live
    std::filesystem::path assetsDir;  ///< holds scenes/build.json
    std::optional<uint64_t> seed;     ///< the shared random generator's seed; the clock's otherwise
    std::string scene;                ///< start here instead of the first scene of the build order
    std::optional<uint64_t> frames;   ///< stop after this many frames
    std::optional<double> seconds;    ///< stop after this much simulated (unscaled) time
    std::string logFile;              ///< copy of the console
    std::filesystem::path script;     ///< input events to replay (JSON lines, see input_script.h)
};

/// Reads a command-line count (--frames, --seed): decimal digits only, no sign, at most
/// UINT64_MAX. Nothing, with the reason in `error`, for anything else.
std::optional<uint64_t> parseCount(std::string_view text, std::string& error);
/// Reads a command-line duration (--seconds, --at): a finite decimal number >= 0. Nothing, with the
/// reason in `error`, for NaN, infinities, negatives and text that is not a number.
std::optional<double> parseSeconds(std::string_view text, std::string& error);

/// The XDG data directory for the game: $XDG_DATA_HOME/snipwell, else ~/.local/share/snipwell.
std::filesystem::path defaultDataDir();

}  // namespace engine
