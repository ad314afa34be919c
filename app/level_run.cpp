/*
 * Turns the parsed level options into hooks on the front end: prepare stores the level and starts
 * the player, stopAfterFrame watches for the win, and finish prints the result and may change the
 * exit code. A run to game-complete takes a separate path built around a shared GameRun. Both
 * paths wrap the prepare hook already present, so that hook must be set before they are called.
 */
#include "app/level_run.h"

#include <cstdio>
#include <memory>

#include <CLI/CLI.hpp>

#include "app/game_run.h"
#include "core/level_catalogue.h"
#include "core/pref_keys.h"
#include "engine/app/application.h"
#include "engine/app/run_options.h"
#include "engine/base/console.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "frontend/run_game.h"
#include "gameplay/autoplay/autoplayer.h"
#include "screens/level_outcome.h"
#include "screens/uin_controller.h"

namespace snipwell {

// The parser keeps references to the fields of options and fills them during parse, so options
// must live until then and be read afterwards.
void addLevelRunOptions(CLI::App& cli, LevelRunOptions& options) {
    cli.add_option("--level", options.level, "store this level as the one to play and start in \"GamePlay\"")
        ->check(CLI::Range(1, 1000));
    cli.add_flag("--autoplay", options.autoplay, "the built-in player plays the level through the pointer");
    cli.add_option("--until", options.until,
                   "level-complete: end the run once the level is won; game-complete: once every level is, "
                   "played through the menus (exit 1 if --seconds runs out first)")
        ->check(CLI::IsMember({"level-complete", "game-complete"}));
}

namespace {
std::string summaryLine(engine::Application& app) {
    const UINController* level = UINController::instance.get();
    // With no level screen alive, for example when the run ends in a menu, the stored level number
    // is reported instead.
    const int levelNo = level ? level->levelNo : readPref(app.prefs(), prefkey::kLevelNumber);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", app.world().time().time);
    return "level " + std::to_string(levelNo) + ": " + outcomeName(currentLevelOutcome()) + ", " + seconds +
           " s of game time, " + std::to_string(app.world().time().frameCount) + " frames";
}
}  // namespace

void applyLevelRunOptions(const LevelRunOptions& level, engine::RunOptions& run, frontend::FrontEndOptions& frontEnd) {
    if (level.until == "game-complete") {
        applyGameRunOptions(level, run, frontEnd);
        return;
    }
    // With none of the three options given, the front end is left as it was and no summary is
    // printed.
    if (!level.level && !level.autoplay && level.until.empty()) return;
    // A scene named explicitly with --scene wins over the default for --level.
    if (level.level && run.scene.empty()) run.scene = "GamePlay";
    auto previous = frontEnd.prepare;
    // Captures copies, because the hook runs after this function has returned. The previous hook
    // is copied first, since this assignment replaces it.
    frontEnd.prepare = [previous, level](engine::Application& app) {
        if (previous) previous(app);
        if (level.level) writePref(app.prefs(), prefkey::kLevelNumber, *level.level);
        if (level.autoplay) app.world().system<gameplay::Autoplayer>().start();
    };
    if (level.until == "level-complete")
        frontEnd.stopAfterFrame = [](engine::Application&) { return currentLevelOutcome() == LevelOutcome::Completed; };
    const bool untilComplete = level.until == "level-complete";
    // The time limit is kept only to word the error in finish; the run enforces it elsewhere
    // through its own options.
    const std::optional<double> limit = run.seconds;
    frontEnd.finish = [untilComplete, limit](engine::Application& app, int code) {
        app.console().info(summaryLine(app));
        // Only a run that otherwise succeeded is turned into a failure; a non-zero code is passed
        // on unchanged. Without --until level-complete an unfinished level is no error.
        if (code == 0 && untilComplete && currentLevelOutcome() != LevelOutcome::Completed) {
            app.console().error(limit ? "the level was not completed within --seconds " + std::to_string(*limit)
                                      : std::string("the run ended before the level was completed"));
            return 1;
        }
        return code;
    };
}

void applyGameRunOptions(const LevelRunOptions& level, engine::RunOptions& run, frontend::FrontEndOptions& frontEnd) {
    // The three hooks share ownership of this object, so it lives as long as any of them does.
    auto game = std::make_shared<GameRun>();
    auto previous = frontEnd.prepare;
    frontEnd.prepare = [previous, level, game](engine::Application& app) {
        if (previous) previous(app);
        if (level.level) writePref(app.prefs(), prefkey::kLevelNumber, *level.level);
        // The player is started here whether or not --autoplay was given, since reaching the end
        // depends on it.
        app.world().system<gameplay::Autoplayer>().start();
        game->start(app);
    };
    frontEnd.stopAfterFrame = [game](engine::Application& app) { return game->afterFrame(app); };
    const std::optional<double> limit = run.seconds;
    frontEnd.finish = [game, limit](engine::Application& app, int code) {
        // The run can end with code 0 because its time or frames ran out, so completion is tested
        // separately. The message names the goal to show how far the run got: after two wins it
        // says level 3.
        if (code == 0 && !game->complete()) {
            app.console().info(summaryLine(app));
            app.console().error((limit ? "the game was not completed within --seconds " + std::to_string(*limit)
                                       : std::string("the run ended before the game was completed")) +
                                " (heading for level " + std::to_string(game->goal()) + ")");
            return 1;
        }
        if (code == 0)
            app.console().info("game complete: levels 1 to " + std::to_string(kLevelCount) + " won, " +
                               std::to_string(app.world().time().frameCount) + " frames");
        return code;
    };
}

}  // namespace snipwell
