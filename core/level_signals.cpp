/*
 * Keeps references to two level screen objects and activates one per signal. Until connect(), and
 * again after disconnect(), both are empty and a signal returns false with an error text.
 */
#include "core/level_signals.h"

#include "engine/core/game_object.h"

namespace snipwell {

void LevelSignals::connect(engine::ObjectRef activityComplete, engine::ObjectRef celebration) {
    targets_ = Targets{activityComplete, celebration};
}

void LevelSignals::disconnect() { targets_ = Targets{}; }

namespace {
// Resolves the reference when the signal is raised, so an object destroyed since connect() counts
// as missing. `error` is written only on failure.
bool activate(const engine::ObjectRef& ref, const char* what, std::string& error) {
    engine::GameObject* o = ref.get();
    if (!o) {
        error = std::string("the level screen's ") + what + " is missing";
        return false;
    }
    o->setActive(true);
    return true;
}
}  // namespace

bool LevelSignals::showActivityComplete(std::string& error) {
    return activate((*targets_).activityComplete, "activity-complete marker (UINController.instance.ActivityComplete)",
                    error);
}

bool LevelSignals::showCelebration(std::string& error) {
    return activate((*targets_).celebration, "celebration (UINController.instance.Celebration)", error);
}

}  // namespace snipwell
