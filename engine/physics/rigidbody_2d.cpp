/*
 * Holds a body's settings in plain fields and passes them on to a Box2D body while body_ is set.
 * Enabling and disabling hand the component to Physics2D; setters also work without a body,
 * because they store the value first. Velocity getters prefer the live body, whose motion the
 * simulation changes.
 */
#include "engine/physics/rigidbody_2d.h"

#include <box2d/b2_body.h>

#include <numbers>

#include "engine/core/kept_storage.h"
#include "engine/core/world.h"
#include "engine/physics/physics_2d.h"
#include "engine/reflect/type_builder.h"

namespace engine {

namespace {
using BodyStorage = KeptStorage<Rigidbody2D, 32>;
}  // namespace

void* Rigidbody2D::operator new(std::size_t size) {
    return BodyStorage::take(size);
}

void Rigidbody2D::operator delete(void* p, std::size_t size) noexcept {
    BodyStorage::give(p, size);
}

void Rigidbody2D::makeStorageAhead(std::size_t n) {
    BodyStorage::makeAhead(n);
}

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}  // namespace

// The field is written before Physics2D is told, so the new type is already readable during that
// call.
void Rigidbody2D::setBodyType(BodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    if (body_) world().system<Physics2D>().bodyTypeChanged(*this);
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (!body_) return;
    body_->SetGravityScale(scale);
    body_->SetAwake(true);  // one put to sleep while floating falls once it has weight
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
    velocity_ = velocity;
    // Box2D ignores this on a static body and wakes a sleeping one if the velocity is non-zero.
    if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::angularVelocity() const {
    // Box2D works in radians, so a live 1.571 rad/s reads back as about 90 degrees per second.
    return body_ ? body_->GetAngularVelocity() / kDegToRad : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::onEnable() {
    world().system<Physics2D>().addBody(*this);
}

void Rigidbody2D::onDisable() {
    world().system<Physics2D>().removeBody(*this);
}

// Binds setters rather than fields, so a value applied through a property also reaches a live
// body.
void Rigidbody2D::bind(TypeBuilder<Rigidbody2D>& t) {
    t.property("bodyType", &Rigidbody2D::setBodyType);
    t.property("gravityScale", &Rigidbody2D::setGravityScale);
    t.property("velocity", &Rigidbody2D::setVelocity);
    t.property("angularVelocity", &Rigidbody2D::setAngularVelocity);
}

}  // namespace engine
