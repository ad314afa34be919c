#pragma once
// The world's 2D physics: Rigidbody2D bodies simulated on Box2D, trigger notifications between
// colliders and point queries. Get it with world.system<Physics2D>().
//
// Each frame, in beforeUpdate (after pointer input), the system advances by the frame's scaled
// deltaTime: bodies move, objects with a non-static body follow it, then trigger pairs are brought
// up to date and notified. While the time scale is 0 nothing is stepped, so bodies stand still and
// no enter/stay/exit is raised by movement; point queries keep answering for the current transforms.
//
// Trigger pairs: two enabled colliders on different objects, at least one a trigger, at least one
// attached to a Dynamic or Kinematic Rigidbody2D (on its object or an ancestor), not both on the
// same body. Colliders without such a body never pair with each other, however they overlap, so a
// head of resting hair boxes costs nothing per frame; a tool that should set triggers off carries a
// Kinematic Rigidbody2D. Only colliders whose transform changed since
// the last step (or that were just enabled) are re-tested; other pairs keep their state.
//
// Notifications of a step go out as: exits, then enters, then stays (stay from the step after the
// enter on). Within each group pairs follow the order in which their colliders were enabled. Each
// notification goes to every active and enabled component of the first collider's object (with
// the second collider), then of the second's (with the first); stays cost nothing for an object
// none of whose component types handles onTriggerStay2D. A collider that is disabled,
// deactivated or destroyed ends its pairs at once: the partners get onTriggerExit2D right then,
// with the collider still alive, even while the time scale is 0. When a trigger hook does that, the
// exits follow right after the notification being delivered, and a pair whose enter had not gone
// out yet ends without a word. Adding, removing or retyping a body re-tests its colliders at the
// next step.

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world_system.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

class Physics2D final : public WorldSystem {
public:
    static constexpr Vec2 kDefaultGravity{0.0f, -9.81f};

    explicit Physics2D(World& world);
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    /// Runs after the systems of order 0 (pointer input sees the positions the frame began with).
    int order() const override { return 100; }
    void beforeUpdate(World& world) override;

    /// World units per second squared.
    Vec2 gravity() const;
    void setGravity(Vec2 gravity);

    /// Advances the simulation and trigger pairs by `seconds` (what beforeUpdate does with the
    /// frame's deltaTime); 0 or less does nothing.
    void step(float seconds);

    /// Enabled colliders containing `world`, in hierarchy order.
    std::vector<Collider2D*> overlapPoint(Vec2 world);

    /// Enabled colliders the system knows of, and trigger pairs currently overlapping.
    size_t colliderCount() const;
    size_t pairCount() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct State;

    void addCollider(Collider2D& collider);
    void removeCollider(Collider2D& collider);
    /// The shape or trigger flag of a registered collider changed without its transform moving.
    void colliderChanged(Collider2D& collider);
    void addBody(Rigidbody2D& body);
    void removeBody(Rigidbody2D& body);
    void bodyTypeChanged(Rigidbody2D& body);

    std::unique_ptr<State> s_;
};

}  // namespace engine
