/*
 * Each beforeUpdate call hands the world's unscaled time to ByteBrew's main-thread work.
 */
#include "platform/bytebrew_pump.h"

#include "engine/core/world.h"
#include "platform/bytebrew.h"

namespace snipwell {

void ByteBrewPump::beforeUpdate(engine::World& world) {
    ByteBrew::runMainThreadWork(world.time().unscaledTime);
}

}  // namespace snipwell
