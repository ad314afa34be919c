#pragma once
// Moves its object's local position between `from` and `to` while enabled: the UI panels' slide
// in and out. Progress runs from 0 (at `from`) to 1 (at `to`); playing forward or in reverse it
// continues from wherever it stands and, at its end, disables itself and raises onFinished once.
// It waits `delay` seconds whenever it becomes enabled or is reset. Real (unscaled) time by
// default, so panels still move while the game is paused at time scale 0. Several may sit on one
// object; tweenAt() picks one by its index among them.

#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/reflect/bound_event.h"
#include "engine/tween/ease.h"

namespace engine {

template <class T>
class TypeBuilder;

class TweenPosition : public Component {
public:
    /// Scene fields: from, to, duration, delay, ignoreTimeScale, ease, onFinished.
    /// Methods by name: ResetToBeginning, PlayForward, PlayReverse.
    static void bind(TypeBuilder<TweenPosition>& t);

    Vec3 from;
    Vec3 to;
    float duration = 1.0f;  ///< seconds; 0 or less jumps to the end on the next update
    float delay = 0.0f;     ///< seconds
    bool ignoreTimeScale = true;
    Ease ease = Ease::Linear;
    /// Raised each time the tween reaches the end it was heading for.
    BoundEvent onFinished;

    /// Back to progress 0 at `from`, heading forward, with the delay to wait again. Does not start
    /// or stop the tween.
    void resetToBeginning();
    /// Heads towards `to` from the current progress and enables the component.
    void playForward();
    /// Heads towards `from` from the current progress and enables the component.
    void playReverse();

    float progress() const { return progress_; }
    bool headingForward() const { return direction_ > 0; }

protected:
    void onEnable() override;
    void update() override;

private:
    void play(int direction);
    void apply();

    float progress_ = 0.0f;
    int direction_ = 1;
    float waitLeft_ = 0.0f;
};

/// The `index`-th TweenPosition on `object`, in component order; null (and an error line naming
/// the object) when it has fewer.
TweenPosition* tweenAt(GameObject& object, size_t index);

}  // namespace engine
