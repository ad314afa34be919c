/*
 * Lets one background hold a static slot across scenes, with awake() deciding whether a newcomer
 * claims it or destroys itself.
 */
#include "screens/bg_check.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"

namespace snipwell {

void BgCheck::bind(engine::TypeBuilder<BgCheck>&) {}

void BgCheck::awake() {
    // A holder already being destroyed does not count, so its replacement can take over at once.
    if (BgCheck* kept = instance.get();
        kept && kept != this && !kept->isBeingDestroyed() && !kept->gameObject().isBeingDestroyed()) {
        gameObject().destroy();
        return;
    }
    instance = this;
    world().keepAlive(gameObject());
}

}  // namespace snipwell
