#pragma once
// Scripts the shave level: the shaving machine, the foam, the razor, the plucker and the
// after-shave, strictly in that order. Each tool's tip reports the end of its step by an upward
// message naming one of the On... methods below, so the manager sits on an ancestor of all five
// tools. Each step retires the finished tool (touch-target flag off, UIDragObject gone), enables
// the next one (UIDragObject added, touch-target flag on) and moves the hint on; the machine, the
// razor and the after-shave also show the level screen's activity-complete marker, and one second
// after the after-shave the celebration is shown. The manager never starts a sound; it only pauses
// the sound controller's Looper after the machine and after the after-shave.
//
// Every hint shown hides the hints shown before it, so the hint panel always shows the current
// tool. A missing reference is logged and that one step is left out; the rest of the step runs.

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "gameplay/tools/activity_steps.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gameplay {

class ShavingManager : public engine::Component {
public:
    /// Scene fields: Razor, ShavingForm, ShavingMachine, Plucker, AfterShave. Methods by name: the
    /// OnComplete... steps and CompleteLevel.
    static void bind(engine::TypeBuilder<ShavingManager>& t);

    /// Hint pictures of the five tools.
    static constexpr int kHintAfterShave = 4;
    static constexpr int kHintPlucker = 5;
    static constexpr int kHintRazor = 6;
    static constexpr int kHintFoam = 7;
    static constexpr int kHintMachine = 11;
    /// Seconds from the last after-shave patch to the celebration.
    static constexpr float kCelebrationDelay = 1.0f;

    engine::ObjectRef Razor;
    engine::ObjectRef ShavingForm;
    engine::ObjectRef ShavingMachine;
    engine::ObjectRef Plucker;
    engine::ObjectRef AfterShave;
    /// The after-shave tool's picture as it was on the manager's first frame.
    engine::SpriteRef _temp;

    /// The machine's tip is done: marker, machine retired, its loop paused, foam enabled.
    void OnCompleteShavingMachine();
    /// The foam's tip is done: foam retired, razor enabled.
    void OnCompleteShavingForm();
    /// The razor's tip is done: marker, razor retired, plucker enabled.
    void OnCompleteRazor();
    /// The plucker's tip is done: plucker retired, after-shave enabled.
    void OnCompletePlucker();
    /// The after-shave's tip is done: marker, loop paused, tool retired with its first picture
    /// back, and CompleteLevel a second later.
    void OnCompleteAfterShave();
    /// Shows the level screen's celebration.
    void CompleteLevel();

protected:
    void start() override;

private:
    ActivitySteps steps() { return ActivitySteps(*this); }
    /// Points every eye at the tool now in use.
    void lookAt(const engine::ObjectRef& tool, const char* field);
};

}  // namespace gameplay
