/*
 * Lists the places a tool should work on, either by tag or by walking the scene for listening
 * zones. Both ways append to `out` with this component's Gesture and Seconds.
 */
#include "gameplay/tools/tip_targets.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/reflect/type_builder.h"
#include "gameplay/tools/trigger_events.h"

namespace gameplay {

namespace {
void appendZones(const engine::GameObject& o, const std::string& tag, const TipTargets& tip,
                 std::vector<TipTarget>& out) {
    // An inactive object makes its whole branch inactive, so its children need no visit.
    if (!o.activeInHierarchy()) return;
    // One zone per object: its first TriggerEvents and its first enabled trigger collider.
    if (const auto* zone = o.getComponent<TriggerEvents>(); zone && zone->enabled() && zone->Tag == tag)
        if (const auto* c = o.getComponent<engine::Collider2D>(); c && c->enabled() && c->isTrigger)
            out.push_back({&o, c->worldBounds().center(), tip.Gesture, tip.Seconds});
    // Depth first, parent before children and siblings in list order, which gives zones the scene
    // order that Ordered refers to.
    for (const auto& child : o.children()) appendZones(*child, tag, tip, out);
}
}  // namespace

void TipTargets::bind(engine::TypeBuilder<TipTargets>& t) {
    t.base<ToolTip>();
    t.field("Tags", &TipTargets::Tags);
    t.field("Gesture", &TipTargets::Gesture);
    t.field("Ordered", &TipTargets::Ordered);
    t.field("Seconds", &TipTargets::Seconds);
}

std::vector<std::string> TipTargets::targetTags() const {
    return Tags;
}

void TipTargets::targets(const engine::World& world, std::vector<TipTarget>& out) const {
    // Tags replace the zone search and do not add to it: one entry is enough to skip the walk
    // below.
    if (!Tags.empty()) return appendTaggedTargets(world, Tags, Gesture, Seconds, out);
    const std::string& tag = gameObject().tag();
    for (const auto& root : world.roots()) appendZones(*root, tag, *this, out);
}

}  // namespace gameplay
