/*
 * Serves unscaled time through static calls: three component hooks store their world in one shared
 * weak reference, and both readers resolve it on every call, returning 0 when it is empty.
 */
#include "gameplay/presentation/real_time.h"

#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"

namespace gameplay {

void RealTime::bind(engine::TypeBuilder<RealTime>&) {}

double RealTime::time() {
    const engine::World* w = clockWorld_.get();
    return w ? w->time().unscaledTime : 0.0;
}

float RealTime::deltaTime() {
    const engine::World* w = clockWorld_.get();
    return w ? w->time().unscaledDeltaTime : 0.0f;
}

void RealTime::awake() {
    clockWorld_ = &world();
}

void RealTime::onEnable() {
    clockWorld_ = &world();
}

void RealTime::update() {
    clockWorld_ = &world();
}

}  // namespace gameplay
