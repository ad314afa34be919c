#pragma once
// A staggered scale-in of a list of objects: each active entry in turn is set to ScaleStart and
// tweened to ScaleEnd over `speed` seconds, starting `initialDelay` seconds in and `DelayFactor`
// seconds after the entry before it (inactive entries are skipped and take no turn). Runs when
// enabled if OnEnableBool is set; scenes may also call AssignScales, SkipAnimation and DisableAll.
// The tweens run on game time through the engine's Tweens system.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/tween/ease.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gameplay {

class AssignMultipleScaleOnStart : public engine::Component {
public:
    /// Scene fields: ScaleStart, ScaleEnd, ObjToScale, speed, OnEnableBool, DelayFactor, initialDelay,
    /// SpeedType. Methods by name: AssignScales, SkipAnimation, DisableAll.
    static void bind(engine::TypeBuilder<AssignMultipleScaleOnStart>& t);

    engine::Vec3 ScaleStart{0.0f, 0.0f, 0.0f};
    engine::Vec3 ScaleEnd{1.0f, 1.0f, 1.0f};
    std::vector<engine::ObjectRef> ObjToScale;
    /// Duration of each entry's tween, in seconds.
    float speed = 0.0f;
    /// Run AssignScales whenever this component is enabled.
    bool OnEnableBool = false;
    /// Seconds added to the delay of each next active entry.
    float DelayFactor = 0.0f;
    /// Delay of the first active entry, in seconds.
    float initialDelay = 0.0f;
    engine::Ease SpeedType = engine::Ease::Linear;

    /// Pauses each active entry's tweens, sets it to ScaleStart and starts its staggered tween.
    void AssignScales();
    /// As AssignScales with no duration and no delay: every active entry snaps to ScaleEnd at the
    /// next tween step.
    void SkipAnimation();
    /// Pauses the tweens of every entry, active or not.
    void DisableAll();

protected:
    void onEnable() override;
    void onDestroy() override;

private:
    void scaleIn(float duration, float firstDelay, float delayStep);
};

}  // namespace gameplay
