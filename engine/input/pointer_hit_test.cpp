#include "engine/input/pointer_hit_test.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component_type.h"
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

// What a component is to hit-testing. Learnt once per component type with a cast, then looked up,
// so that a pointer search over a whole scene casts nothing.
enum Kind : uint8_t { kOther = 0, kImage = 1, kLinkText = 2, kSprite = 4, kCollider = 8 };

class KindCache {
public:
    uint8_t of(const Component& c) {
        const ComponentType* type = &c.type();
        for (size_t i = 0; i < count_; ++i)
            if (entries_[i].type == type) return entries_[i].kind;
        const uint8_t kind = classify(c);
        // A full table stops recording: a 65th type still gets the right kind, but is cast again
        // on each lookup.
        if (count_ < entries_.size()) entries_[count_++] = {type, kind};
        return kind;
    }
    /// Forgets the types of another world: its registry may be gone and its types' addresses reused.
    void useFor(const World& world) {
        if (serial_ == world.serial()) return;
        serial_ = world.serial();
        count_ = 0;
    }

private:
    static uint8_t classify(const Component& c) {
        uint8_t k = kOther;
        const ComponentType& t = c.type();
        if (t.is<Image>()) k |= kImage;
        if (t.is<LinkText>()) k |= kLinkText;
        if (t.is<SpriteRenderer>()) k |= kSprite;
        if (t.is<Collider2D>()) k |= kCollider;
        return k;
    }
    struct Entry {
        const ComponentType* type;
        uint8_t kind;
    };
    std::array<Entry, 64> entries_{};
    size_t count_ = 0;
    uint64_t serial_ = 0;
};

// One cache per thread, so concurrent searches do not write to the same table. Alternating between
// two worlds on one thread empties it at each switch.
KindCache& kinds(const World& world) {
    thread_local KindCache cache;
    cache.useFor(world);
    return cache;
}

struct Picture {
    Layer layer = Layer::None;
    bool contains = false;  // some UI picture's rectangle holds the point
    int sortingOrder = 0;   // world layer: the highest of the object's sprites
};

Picture pictureOf(const GameObject& o, Vec2 p, KindCache& kind) {
    Picture pic;
    bool sprite = false;
    int sortingOrder = 0;
    for (const auto& owned : o.components()) {
        const Component& c = *owned;
        if (c.isBeingDestroyed()) continue;
        const uint8_t k = kind.of(c);
        if (k == kOther || !c.enabled()) continue;
        if (k & kImage) {
            const auto& image = static_cast<const Image&>(c);
            // With raycastTarget off the image leaves the layer unset, so an object showing
            // nothing else cannot catch, even through its colliders.
            if (image.raycastTarget) {
                pic.layer = Layer::Ui;
                pic.contains = pic.contains || image.containsWorldPoint(p);
            }
        }
        if (k & kLinkText) {
            pic.layer = Layer::Ui;
            pic.contains = pic.contains ||
                           worldRectContains(o.transform().localToWorld(), static_cast<const LinkText&>(c).size(), p);
        }
        if (k & kSprite) {
            const int order = static_cast<const SpriteRenderer&>(c).sortingOrder;
            // The first sprite sets the value instead of competing with the initial 0: orders -5
            // and -3 give -3, not 0.
            sortingOrder = sprite ? std::max(sortingOrder, order) : order;
            sprite = true;
        }
    }
    // UI wins over sprites on the same object, which is then decided during the hierarchy walk and
    // never joins the world list.
    if (pic.layer == Layer::Ui) return pic;
    if (sprite) {
        pic.layer = Layer::World;
        pic.sortingOrder = sortingOrder;
    }
    return pic;
}

// Disabled colliders set hasColliders too, so the caller can tell "has a grab shape, but missed or
// switched off" from "has none". Only the former rules out the rectangle fallback in catches.
bool colliderContains(const GameObject& o, Vec2 p, bool& hasColliders, KindCache& kind) {
    hasColliders = false;
    for (const auto& owned : o.components()) {
        const Component& c = *owned;
        if (c.isBeingDestroyed() || !(kind.of(c) & kCollider)) continue;
        hasColliders = true;
        if (c.enabled() && static_cast<const Collider2D&>(c).overlapsPoint(p)) return true;
    }
    return false;
}

bool catches(const GameObject& o, const Picture& pic, Vec2 p, KindCache& kind) {
    if (pic.layer == Layer::None) return false;
    bool hasColliders = false;
    if (colliderContains(o, p, hasColliders, kind)) return true;
    return pic.layer == Layer::Ui && !hasColliders && pic.contains;
}

struct WorldCandidate {
    const GameObject* object;
    int sortingOrder;
};

// Reverse hierarchy order: later children (and their subtrees) first, then the object itself. UI
// hits return at once; sprite objects are kept, in hierarchy order, for the world pass.
GameObject* uiHitIn(const GameObject& o, Vec2 p, std::vector<WorldCandidate>& world, KindCache& kind) {
    // Stops the descent as well, so the whole subtree is skipped.
    if (!o.activeInHierarchy() || o.isBeingDestroyed()) return nullptr;
    const auto& kids = o.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (GameObject* hit = uiHitIn(**it, p, world, kind)) return hit;
    const Picture pic = pictureOf(o, p, kind);
    if (pic.layer == Layer::Ui && catches(o, pic, p, kind)) return const_cast<GameObject*>(&o);
    // The children were pushed before their parent, so the list runs from last drawn to first, the
    // order that decides ties later.
    if (pic.layer == Layer::World) world.push_back({&o, pic.sortingOrder});
    return nullptr;
}

}  // namespace

bool catchesPointer(const GameObject& object, Vec2 p) {
    // catches does not look at the object's own state, so it is checked here, as uiHitIn does for
    // the full search.
    if (!object.activeInHierarchy() || object.isBeingDestroyed()) return false;
    KindCache& kind = kinds(object.world());
    return catches(object, pictureOf(object, p, kind), p, kind);
}

GameObject* pointerTargetAt(const World& world, Vec2 p) {
    KindCache& kind = kinds(world);
    thread_local std::vector<WorldCandidate> sprites;  // gathered last-drawn first; keeps its capacity
    // Emptied at the start because a UI hit returns early and leaves candidates behind, whose
    // objects may be gone by the next search.
    sprites.clear();
    const auto& roots = world.roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (GameObject* hit = uiHitIn(**it, p, sprites, kind)) return hit;
    // Highest sortingOrder first; the gathering order already puts later objects first.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const WorldCandidate& a, const WorldCandidate& b) { return a.sortingOrder > b.sortingOrder; });
    // The first catch wins. Gathered as A(5), B(2), C(5), the sprites are tried as A, C, B, and A
    // beats C because it is drawn later.
    for (const WorldCandidate& c : sprites)
        if (catches(*c.object, pictureOf(*c.object, p, kind), p, kind)) return const_cast<GameObject*>(c.object);
    return nullptr;
}

}  // namespace engine
