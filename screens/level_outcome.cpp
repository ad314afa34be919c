/*
 * Reads the level's standing from which of the level screen's panels are visible, with no state of
 * its own; without a level screen the answer is Playing.
 */
#include "screens/level_outcome.h"

#include "engine/core/game_object.h"
#include "screens/uin_controller.h"

namespace snipwell {

namespace {
bool shown(const engine::ObjectRef& panel) {
    return panel && panel->activeInHierarchy();
}
}  // namespace

LevelOutcome currentLevelOutcome() {
    const UINController* level = UINController::instance.get();
    if (!level) return LevelOutcome::Playing;
    // The winning panels are tested before the failed one, so with both kinds up the outcome is
    // Completed.
    if (shown(level->levelCompleted) || shown(level->RateUsPanel)) return LevelOutcome::Completed;
    if (shown(level->levelFailed)) return LevelOutcome::Failed;
    return LevelOutcome::Playing;
}

std::string outcomeName(LevelOutcome outcome) {
    switch (outcome) {
        case LevelOutcome::Playing:
            return "not finished";
        case LevelOutcome::Completed:
            return "completed";
        case LevelOutcome::Failed:
            return "failed";
    }
    return "?";
}

}  // namespace snipwell
