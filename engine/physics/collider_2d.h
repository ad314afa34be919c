#pragma once
// Base of the 2D collision shapes. An enabled collider on an active object is known to the world's
// Physics2D system: it takes part in trigger notifications and is found by point queries. The shape
// follows its object's world position, z rotation and scale. Disabling the collider, deactivating
// or destroying its object ends its trigger pairs at once (see physics_2d.h).

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/bounds_2d.h"

namespace engine {

class Physics2D;

class Collider2D : public Component {
public:
    /// Centre of the shape in the object's local space (scaled with the object).
    Vec2 offset;
    /// Triggers report overlaps through onTriggerEnter2D/Stay2D/Exit2D instead of colliding.
    bool isTrigger = false;
    /// Which layer (0 to 31) the collider is on, and the layers it may pair with (a bit each). Two
    /// colliders pair only when each one's mask holds the other's layer; a mask of 0 keeps a
    /// collider out of trigger pairs entirely (a tool's grab area over a beard of triggers).
    int layer = 0;
    int layerMask = -1;

    /// True when `world` lies inside the shape as placed in the world now (edges count as inside).
    /// Answers for the shape alone, whether or not the collider is enabled.
    virtual bool overlapsPoint(Vec2 world) const = 0;
    /// The world-space rectangle enclosing the shape now.
    virtual Bounds2D worldBounds() const = 0;
    /// The shape as a convex polygon in world space, counter-clockwise; returns the vertex count
    /// (at most kMaxWorldVertices).
    static constexpr int kMaxWorldVertices = 8;
    virtual int worldPolygon(std::array<Vec2, kMaxWorldVertices>& out) const = 0;

    /// Call after changing the shape's fields or isTrigger from code while enabled; moving the
    /// transform needs no call.
    void shapeChanged();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics2D;
    uint32_t physicsSlot_ = UINT32_MAX;  // index in Physics2D's collider table while registered
};

}  // namespace engine
