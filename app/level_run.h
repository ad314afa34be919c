#pragma once
// The options that play a level from the command line: --level N starts level N in "GamePlay",
// --autoplay lets the built-in player play it, --until level-complete ends the run once it is
// won. Every such run ends with one summary line.

#include <optional>
#include <string>

namespace CLI {
class App;
}
namespace engine {
struct RunOptions;
}
namespace frontend {
struct FrontEndOptions;
}

namespace snipwell {

struct LevelRunOptions {
    std::optional<int> level;
    bool autoplay = false;
    std::string until;  ///< "" or "level-complete"
};

/// Adds --level, --autoplay and --until to `cli`.
void addLevelRunOptions(CLI::App& cli, LevelRunOptions& options);
/// Wires parsed options into the run: the stored level, the scene, the player, the stop and the
/// summary (the front end's prepare hook keeps what it did before, first).
void applyLevelRunOptions(const LevelRunOptions& level, engine::RunOptions& run, frontend::FrontEndOptions& frontEnd);

}  // namespace snipwell
