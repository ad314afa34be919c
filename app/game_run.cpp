/*
 * Tracks progress through the whole game by watching the level screen after each frame. start()
 * points the menu navigator at the first goal; afterFrame() notices a new level controller, times
 * it, logs its win once and hands the navigator the next goal.
 */
#include "app/game_run.h"

#include <cstdio>
#include <string>

#include "core/level_catalogue.h"
#include "engine/app/application.h"
#include "engine/base/console.h"
#include "engine/core/object_ref.h"
#include "engine/core/world.h"
#include "gameplay/autoplay/menu_navigator.h"
#include "screens/level_outcome.h"
#include "screens/uin_controller.h"

namespace snipwell {

struct GameRun::State {
    // The next level to win. It grows by one per goal won, so it ends at kLevelCount + 1.
    int goal = 1;
    // The level screen now on, when it started, and whether its win has been counted.
    engine::ComponentRef<UINController> level;
    double startedAt = 0.0;
    uint64_t startFrame = 0;
    bool counted = false;
};

GameRun::GameRun() : state_(std::make_unique<State>()) {}
// Defined here because unique_ptr needs the complete State to delete it.
GameRun::~GameRun() = default;

void GameRun::start(engine::Application& app) {
    app.world().system<gameplay::MenuNavigator>().start(state_->goal);
}

bool GameRun::complete() const {
    // With five levels, winning level 5 moves the goal to 6, and 6 > 5 ends the run.
    return state_->goal > kLevelCount;
}
int GameRun::goal() const {
    return state_->goal;
}

bool GameRun::afterFrame(engine::Application& app) {
    State& s = *state_;
    const engine::World& world = app.world();
    UINController* level = UINController::instance.get();
    // A reference, not an address: the next level's controller may reuse the last one's memory.
    if (level != s.level.get()) {
        s.level = level;
        s.startedAt = world.time().time;
        s.startFrame = world.time().frameCount;
        s.counted = false;
    }
    // The outcome can stay Completed for many frames, so counted keeps one win from being logged
    // and advancing the goal again.
    if (!level || s.counted || currentLevelOutcome() != LevelOutcome::Completed) return complete();
    s.counted = true;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", world.time().time - s.startedAt);
    app.console().info("level " + std::to_string(level->levelNo) + ": completed, " + seconds + " s of game time, " +
                       std::to_string(world.time().frameCount - s.startFrame) + " frames");
    // Winning some other level is logged but leaves the goal where it is.
    if (level->levelNo == s.goal) {
        ++s.goal;
        app.world().system<gameplay::MenuNavigator>().setGoal(s.goal);
    }
    return complete();
}

}  // namespace snipwell
