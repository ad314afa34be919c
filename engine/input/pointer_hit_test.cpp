#include "engine/input/pointer_hit_test.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/link_text.h"
#include "engine/ui/world_rect.h"

namespace engine {

namespace {

enum class Layer { None, Ui, World };

struct Picture {
    Layer layer = Layer::None;
    bool contains = false;  // some UI picture's rectangle holds the point
    int sortingOrder = 0;   // world layer: the highest of the object's sprites
};

Picture pictureOf(const GameObject& o, Vec2 p) {
    Picture pic;
    for (const Image* image : o.getComponents<Image>()) {
        if (!image->enabled() || !image->raycastTarget) continue;
        pic.layer = Layer::Ui;
        pic.contains = pic.contains || image->containsWorldPoint(p);
    }
    for (const LinkText* text : o.getComponents<LinkText>()) {
        if (!text->enabled()) continue;
        pic.layer = Layer::Ui;
        pic.contains = pic.contains || worldRectContains(o.transform().localToWorld(), text->size(), p);
    }
    if (pic.layer == Layer::Ui) return pic;
    for (const SpriteRenderer* sprite : o.getComponents<SpriteRenderer>()) {
        if (!sprite->enabled()) continue;
        pic.sortingOrder =
            pic.layer == Layer::World ? std::max(pic.sortingOrder, sprite->sortingOrder) : sprite->sortingOrder;
        pic.layer = Layer::World;
    }
    return pic;
}

bool colliderContains(const GameObject& o, Vec2 p, bool& hasColliders) {
    hasColliders = false;
    for (const Collider2D* c : o.getComponents<Collider2D>()) {
        hasColliders = true;
        if (c->enabled() && c->overlapsPoint(p)) return true;
    }
    return false;
}

bool catches(const GameObject& o, const Picture& pic, Vec2 p) {
    if (pic.layer == Layer::None) return false;
    bool hasColliders = false;
    if (colliderContains(o, p, hasColliders)) return true;
    return pic.layer == Layer::Ui && !hasColliders && pic.contains;
}

struct WorldCandidate {
    const GameObject* object;
    int sortingOrder;
};

// Reverse hierarchy order: later children (and their subtrees) first, then the object itself. UI
// hits return at once; sprite objects are kept, in hierarchy order, for the world pass.
GameObject* uiHitIn(const GameObject& o, Vec2 p, std::vector<WorldCandidate>& world) {
    if (!o.activeInHierarchy() || o.isBeingDestroyed()) return nullptr;
    const auto& kids = o.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (GameObject* hit = uiHitIn(**it, p, world)) return hit;
    const Picture pic = pictureOf(o, p);
    if (pic.layer == Layer::Ui && catches(o, pic, p)) return const_cast<GameObject*>(&o);
    if (pic.layer == Layer::World) world.push_back({&o, pic.sortingOrder});
    return nullptr;
}

}  // namespace

bool catchesPointer(const GameObject& object, Vec2 p) {
    if (!object.activeInHierarchy() || object.isBeingDestroyed()) return false;
    return catches(object, pictureOf(object, p), p);
}

GameObject* pointerTargetAt(const World& world, Vec2 p) {
    std::vector<WorldCandidate> sprites;  // gathered last-drawn first
    const auto& roots = world.roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (GameObject* hit = uiHitIn(**it, p, sprites)) return hit;
    // Highest sortingOrder first; the gathering order already puts later objects first.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const WorldCandidate& a, const WorldCandidate& b) { return a.sortingOrder > b.sortingOrder; });
    for (const WorldCandidate& c : sprites)
        if (catches(*c.object, pictureOf(*c.object, p), p)) return const_cast<GameObject*>(c.object);
    return nullptr;
}

}  // namespace engine
