#pragma once
// Puts its object under the physics simulation. A Dynamic body falls under the world's gravity
// (scaled by gravityScale) and its object's transform follows it; a Kinematic body moves by its
// velocity or wherever its transform is put; a Static one stays put. Colliders on the object or its
// descendants are attached to the nearest enabled body above them for trigger notifications.
// Bodies do not collide with each other or with colliders: each moves as a unit mass under gravity
// and its velocities.

#include <cstddef>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/body_type_2d.h"

class b2Body;

namespace engine {

template <class T>
class TypeBuilder;

class Rigidbody2D final : public Component {
public:
    BodyType2D bodyType() const { return bodyType_; }
    void setBodyType(BodyType2D type);
    /// Multiplies the world's gravity for this body; 0 floats, negative rises.
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    /// World units per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    static void bind(TypeBuilder<Rigidbody2D>& t);

    /// Bodies added in play (a plucked hair that falls) take memory kept for them: made ahead
    /// with makeStorageAhead(), or left by bodies destroyed before.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    /// Makes memory for `n` bodies now (up to a few dozen), for a level that adds them later.
    static void makeStorageAhead(std::size_t n);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics2D;

    BodyType2D bodyType_ = BodyType2D::Dynamic;
    float gravityScale_ = 1.0f;
    Vec2 velocity_;  // kept while there is no simulated body
    float angularVelocity_ = 0.0f;
    b2Body* body_ = nullptr;  // owned by Physics2D's world while enabled
    uint32_t physicsSlot_ = UINT32_MAX;
};

}  // namespace engine
