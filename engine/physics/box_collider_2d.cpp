#include "engine/physics/box_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"

namespace engine {

namespace {

// The box as placed in the world: centre and the world images of the local half-extents. Using the
// world matrix itself keeps the box exactly where the object's sprite is drawn; without skew this
// is the box rotated by the world z rotation and scaled by the lossy scale.
struct Placement {
    Vec2 center;
    Vec2 halfX;
    Vec2 halfY;
    float det() const { return halfX.x * halfY.y - halfX.y * halfY.x; }
};

Placement place(const BoxCollider2D& box) {
    const Affine& m = box.transform().localToWorld();
    return {m.apply({box.offset.x, box.offset.y, 0.0f}).xy(), m.applyLinear({box.size.x * 0.5f, 0.0f, 0.0f}).xy(),
            m.applyLinear({0.0f, box.size.y * 0.5f, 0.0f}).xy()};
}

std::array<Vec2, 4> corners(const Placement& p) {
    return {p.center - p.halfX - p.halfY, p.center + p.halfX - p.halfY, p.center + p.halfX + p.halfY,
            p.center - p.halfX + p.halfY};
}

}  // namespace

bool BoxCollider2D::overlapsPoint(Vec2 world) const {
    const Placement p = place(*this);
    const float det = p.det();
    if (std::abs(det) <= 1e-12f) return false;  // a box without area holds nothing
    const Vec2 d = world - p.center;
    // Coordinates of d along the two half-extent axes, each in [-1, 1] inside the box.
    const float u = (d.x * p.halfY.y - d.y * p.halfY.x) / det;
    const float v = (p.halfX.x * d.y - p.halfX.y * d.x) / det;
    return std::abs(u) <= 1.0f && std::abs(v) <= 1.0f;
}

std::array<Vec2, 4> BoxCollider2D::worldCorners() const {
    return corners(place(*this));
}

Bounds2D BoxCollider2D::worldBounds() const {
    const std::array<Vec2, 4> c = worldCorners();
    Bounds2D b{c[0], c[0]};
    for (const Vec2& v : c) {
        b.min = {std::min(b.min.x, v.x), std::min(b.min.y, v.y)};
        b.max = {std::max(b.max.x, v.x), std::max(b.max.y, v.y)};
    }
    return b;
}

int BoxCollider2D::worldPolygon(std::array<Vec2, kMaxWorldVertices>& out) const {
    // Placed once: physics asks this of every collider that moved, each step.
    const Placement p = place(*this);
    const std::array<Vec2, 4> c = corners(p);
    // A mirrored object turns the local corner order clockwise.
    const bool mirrored = p.det() < 0.0f;
    for (size_t i = 0; i < 4; ++i) out[i] = c[mirrored ? 3 - i : i];
    return 4;
}

void BoxCollider2D::bind(TypeBuilder<BoxCollider2D>& t) {
    t.base<Collider2D>();
    t.field("size", &BoxCollider2D::size);
    t.field("offset", &BoxCollider2D::offset);
    t.field("isTrigger", &BoxCollider2D::isTrigger);
    t.field("layer", &BoxCollider2D::layer);
    t.field("layerMask", &BoxCollider2D::layerMask);
}

}  // namespace engine
