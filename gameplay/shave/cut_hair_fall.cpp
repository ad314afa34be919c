#include "gameplay/shave/cut_hair_fall.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_2d.h"
#include "engine/reflect/type_builder.h"

namespace gameplay {

namespace {
// The physics step's own split of a long frame, so a bit falls exactly as a dynamic body would.
constexpr float kMaxSubstep = 1.0f / 30.0f;
constexpr int kMaxSubsteps = 8;
// Game time is a running sum of frame steps; the scheduler's slack, so that 0.5 s ends on the
// 30th frame of 1/60 s as a timed wait does.
constexpr double kSlack = 1e-6;
}  // namespace

void CutHairFall::bind(engine::TypeBuilder<CutHairFall>& t) {
    t.field("gravityScale", &CutHairFall::gravityScale);
    t.field("seconds", &CutHairFall::seconds);
}

bool CutHairFall::done() const {
    return !gameObject().activeSelf();
}

void CutHairFall::onEnable() {
    const engine::Time& time = world().time();
    const engine::Vec3 at = transform().position();
    position_ = at.xy();
    z_ = at.z;
    velocity_ = {};
    parentWorld_ = {};
    parentInverse_ = {};
    gravity_ = world().system<engine::Physics2D>().gravity();
    hideAt_ = time.time + std::max(0.0f, seconds);
    // A body made during a frame first moves in the next frame's physics step.
    shownFrame_ = time.frameCount;
}

void CutHairFall::update() {
    const engine::Time& time = world().time();
    if (hideAt_ <= time.time + kSlack) {
        gameObject().setActive(false);
        return;
    }
    const float dt = time.deltaTime;
    if (time.frameCount == shownFrame_ || !(dt > 0.0f)) return;
    const int substeps = std::clamp(static_cast<int>(std::ceil(dt / kMaxSubstep)), 1, kMaxSubsteps);
    const float h = std::min(dt / static_cast<float>(substeps), kMaxSubstep);
    // Semi-implicit Euler, velocity first, as the body simulation integrates.
    const engine::Vec2 pull = gravity_ * gravityScale;
    for (int i = 0; i < substeps; ++i) {
        velocity_ = velocity_ + pull * h;
        position_ = position_ + velocity_ * h;
    }
    place();
}

void CutHairFall::place() {
    // What Transform::setPosition does, without redoing the parent's inverse every frame.
    const engine::Vec3 world{position_.x, position_.y, z_};
    const engine::GameObject* parent = gameObject().parent();
    if (!parent) {
        transform().setLocalPosition(world);
        return;
    }
    const engine::Affine& parentWorld = parent->transform().localToWorld();
    if (std::memcmp(&parentWorld, &parentWorld_, sizeof parentWorld) != 0) {
        parentWorld_ = parentWorld;
        parentInverse_ = parentWorld.inverse();
    }
    transform().setLocalPosition(parentInverse_.apply(world));
}

}  // namespace gameplay
