/*
 * Chooses what the gameplay scene plays: start() reads the stored level number, and pickVariant()
 * turns it into a catalogue entry, draws one of its variants and activates it. The number as read
 * stays in levelNo, while the level actually used goes to playedLevel_.
 */
#include "core/level_manager.h"

#include <algorithm>
#include <string>

#include "core/pref_keys.h"
#include "engine/app/random.h"
#include "engine/base/app_services.h"
#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"

namespace snipwell {

void LevelManager::bind(engine::TypeBuilder<LevelManager>& t) {
    t.field("Levels", &LevelManager::Levels);
}

void LevelManager::start() {
    levelNo = readPref(world().prefs(), prefkey::kLevelNumber);
    pickVariant();
}

void LevelManager::pickVariant() {
    // Must come before the clamp, whose upper bound would otherwise be 0, below its lower bound of
    // 1.
    if (Levels.empty()) {
        logError("the catalogue (Levels) is empty; no level is played");
        return;
    }
    const int count = static_cast<int>(Levels.size());
    // With five entries, a stored 9 plays level 5, and 0, which is also what an absent key reads
    // as, plays level 1.
    playedLevel_ = std::clamp(levelNo, 1, count);
    if (playedLevel_ != levelNo)
        logError("the stored \"levelNumber\" " + std::to_string(levelNo) + " is outside the catalogue (1 to " +
                 std::to_string(count) + "); playing level " + std::to_string(playedLevel_) + " instead");

    const LevelThings& level = Levels[static_cast<size_t>(playedLevel_ - 1)];
    const std::string field = "Levels[" + std::to_string(playedLevel_ - 1) + "].RandomLevels";
    std::vector<engine::GameObject*> variants;
    // Empty slots are dropped before the draw, so the others keep equal chances: with one of three
    // empty, each remaining variant has one in two.
    for (size_t i = 0; i < level.RandomLevels.size(); ++i) {
        if (engine::GameObject* v = level.RandomLevels[i].get())
            variants.push_back(v);
        else
            logError(field + "[" + std::to_string(i) + "] names no object; it is left out of the pick");
    }
    if (variants.empty()) {
        logError("level " + std::to_string(playedLevel_) + " has no variants (" + field +
                 " is empty); nothing is played");
        return;
    }
    const int drawn = world().app().random().range(0, static_cast<int>(variants.size()));
    // The drawn number is used as an index unchecked, so the list must not be empty here.
    engine::GameObject* variant = variants[static_cast<size_t>(drawn)];
    variant->setActive(true);
    activeVariant_ = variant;
}

}  // namespace snipwell
