/*
 * Each update spends frame time first on the remaining delay and then on progress_, which apply()
 * maps through the easing curve to a local position. The play methods only choose a direction and
 * enable the component; progress_ carries over between runs until resetToBeginning clears it.
 */
#include "engine/tween/tween_position.h"

#include <algorithm>

#include "engine/base/console.h"
#include "engine/core/component_walk.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"

namespace engine {

// These strings are the names scene files use, so renaming one breaks the files that mention it.
void TweenPosition::bind(TypeBuilder<TweenPosition>& t) {
    t.field("from", &TweenPosition::from);
    t.field("to", &TweenPosition::to);
    t.field("duration", &TweenPosition::duration);
    t.field("delay", &TweenPosition::delay);
    t.field("ignoreTimeScale", &TweenPosition::ignoreTimeScale);
    t.field("ease", &TweenPosition::ease);
    t.field("onFinished", &TweenPosition::onFinished);
    t.method("ResetToBeginning", &TweenPosition::resetToBeginning);
    t.method("PlayForward", &TweenPosition::playForward);
    t.method("PlayReverse", &TweenPosition::playReverse);
}

void TweenPosition::resetToBeginning() {
    progress_ = 0.0f;
    direction_ = 1;
    waitLeft_ = std::max(0.0f, delay);
    // Moves the object to `from` at once, even while the component is disabled.
    apply();
}

void TweenPosition::playForward() {
    play(1);
}
void TweenPosition::playReverse() {
    play(-1);
}

void TweenPosition::play(int direction) {
    direction_ = direction;
    setEnabled(true);
}

void TweenPosition::onEnable() {
    waitLeft_ = std::max(0.0f, delay);
}

void TweenPosition::apply() {
    const float e = applyEase(ease, progress_);
    // Back and elastic curves give fractions outside 0 to 1, which carry the object past an
    // endpoint: from 0 to 100, a fraction of 1.1 lands on 110.
    transform().setLocalPosition(from + (to - from) * e);
}

void TweenPosition::update() {
    const Time& time = world().time();
    float step = ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
    if (waitLeft_ > 0.0f) {
        const float waited = std::min(waitLeft_, step);
        waitLeft_ -= waited;
        // Time left over from the wait moves the tween in the same update: with 0.01 s to wait and
        // a 0.02 s step, 0.01 s goes into progress.
        step -= waited;
        // Fixed frame steps do not add up to the delay exactly.
        if (waitLeft_ > 1e-6f) return;
        waitLeft_ = 0.0f;
    }
    const float delta = duration > 0.0f ? step / duration : 1.0f;
    // In reverse from 0.3, a 0.1 s step over a 0.5 s duration gives 0.3 - 0.2 = 0.1.
    progress_ = std::clamp(progress_ + static_cast<float>(direction_) * delta, 0.0f, 1.0f);
    // Within rounding of the end counts as the end, so a whole number of frames finishes on time.
    constexpr float kEnd = 1e-5f;
    const bool done = direction_ > 0 ? progress_ >= 1.0f - kEnd : progress_ <= kEnd;
    if (done) progress_ = direction_ > 0 ? 1.0f : 0.0f;
    apply();
    if (done) {
        // Disabled before the event, so a listener that calls playReverse() leaves the tween
        // enabled.
        setEnabled(false);
        onFinished.invoke();
    }
}

TweenPosition* tweenAt(GameObject& object, size_t index) {
    if (TweenPosition* tween = componentAt<TweenPosition>(object, index)) return tween;
    object.world().console().error("object '" + object.path() + "' has no TweenPosition at index " +
                                   std::to_string(index) + " (it has " +
                                   std::to_string(countComponents<TweenPosition>(object)) + ")");
    return nullptr;
}

}  // namespace engine
