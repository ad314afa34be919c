#pragma once
// What a tool's tip works on and how, so that code that plays a level (the built-in player, tests)
// finds a tool's targets from the scene instead of knowing each activity: the objects whose touch
// makes progress right now, and the gesture each one needs (a pass, staying on it, or going over it
// again and again). A target is listed while its work is not done; once done, it drops out.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/reflect/enum_traits.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace gameplay {

/// How a target must be worked for it to make progress.
enum class TipGesture {
    Sweep,   ///< passing over it once does its work (a hair cut, a patch foamed)
    Dwell,   ///< its work advances while the tip stays on it (wetting, drying)
    Passes,  ///< over it, off it, and over it again until it is done (a lock cut twice, strokes)
};

struct TipTarget {
    const engine::GameObject* object = nullptr;
    /// World point to bring the tip's centre to: the middle of the target's enabled collider.
    engine::Vec2 at;
    TipGesture gesture = TipGesture::Sweep;
    /// Dwell and Passes: seconds on the target per visit; 0 stays until the target is done or the
    /// tool is retired.
    float seconds = 0.0f;
};

class ToolTip {
public:
    virtual ~ToolTip() = default;
    /// Tags of the objects this tip counts when its collider touches them.
    virtual std::vector<std::string> targetTags() const = 0;
    /// Whether targets() lists its targets in the order they must be worked (the zones of a strand,
    /// in combing direction); otherwise the nearest is worked first.
    virtual bool ordered() const { return false; }
    /// Appends the targets whose work is not done yet. By default: every active object bearing one
    /// of targetTags() with an enabled collider, each swept once, in scene order.
    virtual void targets(const engine::World& world, std::vector<TipTarget>& out) const;
};

/// Appends, in scene order (parents before children, children in order), every active object
/// bearing one of `tags` that has an enabled collider, with `gesture` and `seconds`.
void appendTaggedTargets(const engine::World& world, const std::vector<std::string>& tags, TipGesture gesture,
                         float seconds, std::vector<TipTarget>& out);

}  // namespace gameplay

template <>
struct engine::EnumTraits<gameplay::TipGesture> {
    static constexpr std::pair<std::string_view, gameplay::TipGesture> values[] = {
        {"Sweep", gameplay::TipGesture::Sweep},
        {"Dwell", gameplay::TipGesture::Dwell},
        {"Passes", gameplay::TipGesture::Passes}};
};
