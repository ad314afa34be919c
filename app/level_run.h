#pragma once
// The options that play a level from the command line: --level N starts level N in "GamePlay",
// --autoplay lets the built-in player play it, --until level-complete ends the run once it is
// won. Every such run ends with one summary line. --until game-complete plays the whole game.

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
    std::string until;  ///< "", "level-complete" or "game-complete"
};

/// Adds --level, --autoplay and --until to `cli`.
void addLevelRunOptions(CLI::App& cli, LevelRunOptions& options);
/// Wires parsed options into the run: the stored level, the scene, the player, the stop and the
/// summary (the front end's prepare hook keeps what it did before, first).
void applyLevelRunOptions(const LevelRunOptions& level, engine::RunOptions& run, frontend::FrontEndOptions& frontEnd);
/// --until game-complete: the built-in player plays every level through the menus, from the
/// scene the run starts in (the splash unless --scene or --level says otherwise).
void applyGameRunOptions(const LevelRunOptions& level, engine::RunOptions& run, frontend::FrontEndOptions& frontEnd);

}  // namespace snipwell
