#include "engine/ui/world_rect.h"

#include <cmath>

namespace engine {

std::array<Vec2, 4> worldRectCorners(const Affine& toWorld, Vec2 size) {
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    return {toWorld.apply({-hx, -hy, 0}).xy(), toWorld.apply({hx, -hy, 0}).xy(), toWorld.apply({hx, hy, 0}).xy(),
            toWorld.apply({-hx, hy, 0}).xy()};
}

std::optional<Vec2> worldToLocalPlane(const Affine& toWorld, Vec2 world) {
    // Only the x/y columns matter: local points have z = 0, and the world point is taken as seen
    // along the view axis.
    const float a = toWorld.m[0][0], b = toWorld.m[0][1], c = toWorld.m[1][0], d = toWorld.m[1][1];
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    const float px = world.x - toWorld.t.x, py = world.y - toWorld.t.y;
    return Vec2{(d * px - b * py) / det, (a * py - c * px) / det};
}

bool worldRectContains(const Affine& toWorld, Vec2 size, Vec2 world) {
    const std::optional<Vec2> p = worldToLocalPlane(toWorld, world);
    if (!p) return false;
    // A little slack so a point exactly on an edge counts despite rounding.
    constexpr float kEdge = 1e-5f;
    return std::fabs(p->x) <= std::fabs(size.x) * 0.5f + kEdge && std::fabs(p->y) <= std::fabs(size.y) * 0.5f + kEdge;
}

}  // namespace engine
