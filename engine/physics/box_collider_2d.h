#pragma once
// A rectangular collider: `size` world units (before the object's scale) centred on `offset`,
// rotated with the object about z.

#include <array>

#include "engine/physics/collider_2d.h"

namespace engine {

template <class T>
class TypeBuilder;

class BoxCollider2D final : public Collider2D {
public:
    /// Width and height before the object's scale.
    Vec2 size{1.0f, 1.0f};

    bool overlapsPoint(Vec2 world) const override;
    Bounds2D worldBounds() const override;
    int worldPolygon(std::array<Vec2, kMaxWorldVertices>& out) const override;
    /// Corners in world space in the order of the local corners: bottom-left, bottom-right,
    /// top-right, top-left (counter-clockwise unless the object is mirrored).
    std::array<Vec2, 4> worldCorners() const;

    static void bind(TypeBuilder<BoxCollider2D>& t);
};

}  // namespace engine
