/*
 * Passes the world's unscaled time to ByteBrew's main-thread work on each beforeUpdate call.
 */
#include "services/bytebrew/bytebrew_pump.h"

#include "engine/core/world.h"
#include "services/bytebrew/bytebrew.h"

namespace snipwell {

void ByteBrewPump::beforeUpdate(engine::World& world) {
    ByteBrew::runMainThreadWork(world.time().unscaledTime);
}

}  // namespace snipwell
