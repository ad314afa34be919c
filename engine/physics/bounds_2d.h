#pragma once
// An axis-aligned rectangle in world units, as colliders report their extent.

#include "engine/core/math.h"

namespace engine {

struct Bounds2D {
    Vec2 min;
    Vec2 max;

    constexpr Vec2 center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    constexpr Vec2 size() const { return max - min; }
    /// Edges count as inside.
    constexpr bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    constexpr bool overlaps(const Bounds2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

}  // namespace engine
