#pragma once
// Runs the snipwell executable for tests, under Xvfb when a window is wanted, and reads back the
// pictures it writes.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace frontend_test {

struct RunResult {
    int exitCode = -1;
    std::string output;  ///< standard output and error, interleaved
    long maxRssKb = 0;   ///< the run's peak resident memory
};

/// Runs the executable with `args`; `unset` names environment variables to remove and `set` adds
/// or replaces some.
RunResult runSnipwell(const std::vector<std::string>& args, const std::vector<std::string>& unset = {},
                      const std::map<std::string, std::string>& set = {});

/// The same for another program (a copy or link of the executable elsewhere).
RunResult runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& unset = {}, const std::map<std::string, std::string>& set = {});

/// Whether Xvfb is on PATH, with the reason when it is not: a test that needs a window fails
/// without it rather than passing unrun.
::testing::AssertionResult xvfbInstalled();
/// Runs the executable in a virtual display of its own of the given size; `set` adds or replaces
/// environment variables of the run (SDL_AUDIODRIVER is "dummy" unless set here).
RunResult runInXvfb(const std::vector<std::string>& args, int width = 1920, int height = 1080,
                    const std::map<std::string, std::string>& set = {});

struct Rgb {
    int r = 0, g = 0, b = 0;
    /// Largest channel difference.
    int distance(const Rgb& o) const;
};

/// A PNG read back as RGB.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    static std::optional<Picture> load(const std::filesystem::path& file);
    Rgb at(int x, int y) const;
    /// The mean colour of a square of `radius` pixels around (x, y).
    Rgb mean(int x, int y, int radius) const;
};

/// The picture a --screenshot run wrote to `shot`. With SNIPWELL_SHOT_DIR=DIR in the environment
/// it is also kept there as `keptName`, for a person to look at.
std::optional<Picture> loadScreenshot(const std::filesystem::path& shot, const std::string& keptName);

/// The JSON lines of an --objects snapshot.
std::vector<nlohmann::json> readObjects(const std::filesystem::path& file);
/// The first component of `type` of one object of such a snapshot.
std::optional<nlohmann::json> component(const nlohmann::json& object, const std::string& type);

/// A rectangle of such a snapshot, in reference pixels (1920 x 1080, origin bottom left); the
/// default one is empty and grows by taking in others.
struct Box {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    bool empty() const { return x1 < x0; }
    bool inside(const Box& o, double slack = 0) const {
        return x0 >= o.x0 - slack && x1 <= o.x1 + slack && y0 >= o.y0 - slack && y1 <= o.y1 + slack;
    }
};
Box boxOf(const nlohmann::json& rect);
/// The rectangle of the first component of `type` of an object; nothing when it has none.
std::optional<Box> rectOf(const nlohmann::json& object, const std::string& type);

}  // namespace frontend_test
