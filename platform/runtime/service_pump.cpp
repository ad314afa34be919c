/*
 * Drives the service runtime from the world's unscaled clock, holding a strong reference only for
 * the length of each call.
 */
#include "platform/runtime/service_pump.h"

#include "engine/core/world.h"
#include "platform/runtime/service_runtime.h"

namespace snipwell {

void ServicePump::beforeUpdate(engine::World& world) {
    if (auto runtime = runtime_.lock()) runtime->advanceTo(world.time().unscaledTime);
}

void ServicePump::endOfFrame(engine::World& /*world*/) {
    if (auto runtime = runtime_.lock()) runtime->settle();
}

}  // namespace snipwell
