/*
 * Finds active objects that bear given tags and have an enabled collider, and appends them as
 * targets at the centre of that collider's bounds. ToolTip::targets is the default, a sweep with
 * no dwell time; other tips can call appendTaggedTargets with their own gesture and seconds. One
 * tag is answered from the world's tag lookup, several by a recursive walk from the roots.
 */
#include "gameplay/tools/tool_tip.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"

namespace gameplay {

namespace {
void appendTagged(const engine::GameObject& o, const std::vector<std::string>& tags, TipGesture gesture, float seconds,
                  std::vector<TipTarget>& out) {
    if (!o.activeInHierarchy()) return;
    if (std::find(tags.begin(), tags.end(), o.tag()) != tags.end())
        if (const engine::Collider2D* c = o.getComponent<engine::Collider2D>(); c && c->enabled())
            out.push_back({&o, c->worldBounds().center(), gesture, seconds});
    // Children are visited whether or not their parent matched.
    for (const auto& child : o.children()) appendTagged(*child, tags, gesture, seconds, out);
}
}  // namespace

void ToolTip::targets(const engine::World& world, std::vector<TipTarget>& out) const {
    appendTaggedTargets(world, targetTags(), TipGesture::Sweep, 0.0f, out);
}

void appendTaggedTargets(const engine::World& world, const std::vector<std::string>& tags, TipGesture gesture,
                         float seconds, std::vector<TipTarget>& out) {
    if (tags.empty()) return;
    if (tags.size() == 1) {
        // The world keeps who bears a tag, in scene order: no walk over the whole scene.
        for (const engine::GameObject* o : world.objectsTagged(tags.front()))
            if (o->activeInHierarchy())
                if (const engine::Collider2D* c = o->getComponent<engine::Collider2D>(); c && c->enabled())
                    out.push_back({o, c->worldBounds().center(), gesture, seconds});
        return;
    }
    // One walk for all the tags keeps scene order across them and lists an object once even if
    // `tags` repeats an entry; joining lists made per tag would group the targets by tag.
    for (const auto& root : world.roots()) appendTagged(*root, tags, gesture, seconds, out);
}

}  // namespace gameplay
