/*
 * Restarts a staggered scale tween on a list of objects. The animated run and the skip share one
 * routine and differ only in the times they pass to it. Enabling the component can start the run,
 * and destroying it pauses the tweens of the listed objects.
 */
#include "gameplay/presentation/assign_multiple_scale_on_start.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "engine/tween/tweens.h"

namespace gameplay {

namespace {
// Active as far as the scene says, whether or not activation has reached it yet: when this
// component's own object is being activated, its children are enabled only after its onEnable.
bool activeInScene(const engine::GameObject& o) {
    for (const engine::GameObject* p = &o; p; p = p->parent())
        if (!p->activeSelf()) return false;
    return true;
}
}  // namespace

void AssignMultipleScaleOnStart::bind(engine::TypeBuilder<AssignMultipleScaleOnStart>& t) {
    t.field("ScaleStart", &AssignMultipleScaleOnStart::ScaleStart);
    t.field("ScaleEnd", &AssignMultipleScaleOnStart::ScaleEnd);
    t.field("ObjToScale", &AssignMultipleScaleOnStart::ObjToScale);
    t.field("speed", &AssignMultipleScaleOnStart::speed);
    t.field("OnEnableBool", &AssignMultipleScaleOnStart::OnEnableBool);
    t.field("DelayFactor", &AssignMultipleScaleOnStart::DelayFactor);
    t.field("initialDelay", &AssignMultipleScaleOnStart::initialDelay);
    t.field("SpeedType", &AssignMultipleScaleOnStart::SpeedType);
    t.method("AssignScales", &AssignMultipleScaleOnStart::AssignScales);
    t.method("SkipAnimation", &AssignMultipleScaleOnStart::SkipAnimation);
    t.method("DisableAll", &AssignMultipleScaleOnStart::DisableAll);
}

void AssignMultipleScaleOnStart::onEnable() {
    if (OnEnableBool && !ObjToScale.empty()) AssignScales();
}

void AssignMultipleScaleOnStart::onDestroy() {
    // The listed objects may outlive this component, so their tweens are stopped here.
    DisableAll();
}

void AssignMultipleScaleOnStart::AssignScales() {
    scaleIn(speed, initialDelay, DelayFactor);
}

void AssignMultipleScaleOnStart::SkipAnimation() {
    scaleIn(0.0f, 0.0f, 0.0f);
}

void AssignMultipleScaleOnStart::scaleIn(float duration, float firstDelay, float delayStep) {
    engine::Tweens& tweens = world().system<engine::Tweens>();
    float delay = firstDelay;
    for (const engine::ObjectRef& ref : ObjToScale) {
        engine::GameObject* o = ref.get();
        // Skipping before the delay grows means an empty or inactive entry leaves no gap in the
        // sequence.
        if (!o || !activeInScene(*o)) continue;
        // This must come before the new tween is created: an older tween could otherwise overwrite
        // the start scale, and a later call would pause the new tween too.
        tweens.pauseAll(*o);
        o->transform().setLocalScale(ScaleStart);
        tweens.scale(*o, ScaleEnd, duration).delay(delay).ease(SpeedType);
        // With initialDelay 0.5, DelayFactor 0.2 and the second of three entries inactive, the
        // first starts at 0.5 s and the third at 0.7 s.
        delay += delayStep;
    }
}

void AssignMultipleScaleOnStart::DisableAll() {
    engine::Tweens& tweens = world().system<engine::Tweens>();
    for (const engine::ObjectRef& ref : ObjToScale)
        if (engine::GameObject* o = ref.get()) tweens.pauseAll(*o);
}

}  // namespace gameplay
