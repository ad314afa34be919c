/*
 * Decides a tool's rest position and moves the tool towards it, one step per call from ToolGlide.
 * The component is registered with that system only while it is enabled.
 */
#include "gameplay/tools/tool_controller.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "gameplay/tools/tool_glide.h"

namespace gameplay {

void ToolController::bind(engine::TypeBuilder<ToolController>& t) {
    t.field("startPos", &ToolController::startPos);
    t.field("BounceBack", &ToolController::BounceBack);
    t.field("Delayed_Position", &ToolController::Delayed_Position);
    t.field("Delay_Timer", &ToolController::Delay_Timer);
    t.method("SetStartPosition", &ToolController::SetStartPosition);
}

// start() leads here with or without the delay, so scene values of startPos and BounceBack are
// both replaced.
void ToolController::SetStartPosition() {
    BounceBack = true;
    startPos = transform().localPosition();
}

void ToolController::onEnable() {
    world().system<ToolGlide>().add(*this);
}

void ToolController::onDisable() {
    world().system<ToolGlide>().remove(*this);
}

void ToolController::start() {
    begun_ = true;
    if (Delayed_Position) {
        // Keeps a scene value of true from pulling the tool to an undecided rest position during
        // the delay.
        BounceBack = false;
        invoke(&ToolController::SetStartPosition, Delay_Timer);
    } else {
        SetStartPosition();
    }
}

void ToolController::glide() {
    if (!begun_ || !BounceBack) return;
    const engine::Vec3 p = transform().localPosition();
    // From x 100 towards 0 the steps give 92, then 84.64; z is kept.
    const engine::Vec3 next{p.x + (startPos.x - p.x) * kGlidePerFrame, p.y + (startPos.y - p.y) * kGlidePerFrame, p.z};
    // A tool at rest is left untouched, so physics does not re-test its colliders every frame.
    if (!(next == p)) transform().setLocalPosition(next);
}

}  // namespace gameplay
