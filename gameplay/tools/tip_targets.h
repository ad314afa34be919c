#pragma once
// A tool tip that counts nothing itself but says what its tool works on, for tools whose progress
// the scene relays through zones (a spray wetting a side, a comb passing a strand's zones, a dryer
// drying): by default its targets are the zones listening for its own tag (objects whose enabled
// TriggerEvents has that Tag), or else the objects bearing one of Tags. Gesture, Ordered and Seconds
// tell how to work them. A zone or object drops out when it is deactivated or its collider is off.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "gameplay/tools/tool_tip.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gameplay {

class TipTargets : public engine::Component, public ToolTip {
public:
    /// Scene fields: Tags, Gesture, Ordered, Seconds.
    static void bind(engine::TypeBuilder<TipTargets>& t);

    /// Tags of the target objects; empty: the zones whose TriggerEvents listen for this object's tag.
    std::vector<std::string> Tags;
    TipGesture Gesture = TipGesture::Sweep;
    /// Work the targets in scene order (a strand's zones 1, 2, 3) instead of nearest first.
    bool Ordered = false;
    /// Dwell and Passes: seconds per visit; 0 stays until the target is done or the tool retired.
    float Seconds = 0.0f;

    /// Tags (empty while the targets are zones).
    std::vector<std::string> targetTags() const override;
    bool ordered() const override { return Ordered; }
    void targets(const engine::World& world, std::vector<TipTarget>& out) const override;
};

}  // namespace gameplay
