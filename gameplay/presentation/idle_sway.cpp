/*
 * Swings an object's local position, scale and z angle around the pose captured in onEnable. Each
 * update computes the pose afresh from elapsed time as rest plus a share of the swing, so no error
 * builds up, and onDisable restores it through the same formula with a swing of 0.
 */
#include "gameplay/presentation/idle_sway.h"

#include <cmath>
#include <numbers>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"

namespace gameplay {

void IdleSway::bind(engine::TypeBuilder<IdleSway>& t) {
    t.field("offset", &IdleSway::offset);
    t.field("pulse", &IdleSway::pulse);
    t.field("rock", &IdleSway::rock);
    t.field("period", &IdleSway::period);
    t.field("phase", &IdleSway::phase);
}

void IdleSway::onEnable() {
    engine::Transform& t = transform();
    restPosition_ = t.localPosition();
    restScale_ = t.localScale();
    restAngles_ = t.localEulerAngles();
    startedAt_ = world().time().unscaledTime;
}

void IdleSway::onDisable() {
    apply(0.0f);
}

void IdleSway::update() {
    if (period <= 0.0f) return;
    // With period 2 and phase 0.25, half a second after enabling gives 0.25 + 0.25 = 0.5 turns,
    // where the sine is back near 0.
    const double turns = (world().time().unscaledTime - startedAt_) / period + phase;
    apply(static_cast<float>(std::sin(2.0 * std::numbers::pi * turns)));
}

void IdleSway::apply(float swing) {
    engine::Transform& t = transform();
    t.setLocalPosition(restPosition_ + offset * swing);
    t.setLocalScale(restScale_ * (1.0f + pulse * swing));
    t.setLocalEulerAngles({restAngles_.x, restAngles_.y, restAngles_.z + rock * swing});
}

}  // namespace gameplay
