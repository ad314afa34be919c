/*
 * Setters store local values and push a dirty mark down the subtree, while getters pull the world
 * matrix back up through the parents and cache it. World-space reads are derived from that matrix;
 * world-space setters convert to local values and go through the local setters, so every change
 * reaches markMoved.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// Needs static storage, since parentMatrix returns a reference to it for roots.
const Affine kIdentity{};
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

Vec3 column(const Affine& a, int j) { return {a.m[0][j], a.m[1][j], a.m[2][j]}; }
}  // namespace

void Transform::setLocalPosition(Vec3 p) {
    // An unchanged value leaves the cached matrices valid and reports no move.
    if (p == position_) return;
    position_ = p;
    markMoved();
}

void Transform::setLocalEulerAngles(Vec3 degrees) {
    if (degrees == euler_) return;
    euler_ = degrees;
    markMoved();
}

void Transform::setLocalScale(Vec3 s) {
    if (s == scale_) return;
    scale_ = s;
    markMoved();
}

const Affine& Transform::parentMatrix() const {
    const GameObject* parent = owner_->parent();
    return parent ? parent->transform().localToWorld() : kIdentity;
}

const Affine& Transform::localToWorld() const {
    // Relies on a dirty ancestor having dirtied this transform too; only this flag is checked.
    if (dirty_) {
        world_ = parentMatrix() * Affine::compose(position_, euler_, scale_);
        dirty_ = false;
    }
    return world_;
}

void Transform::setPosition(Vec3 world) {
    const GameObject* parent = owner_->parent();
    setLocalPosition(parent ? parent->transform().inverseTransformPoint(world) : world);
}

Vec3 Transform::lossyScale() const {
    const Affine& w = localToWorld();
    // Lengths carry no sign, so a mirrored scale of -2 reads as 2.
    return {column(w, 0).length(), column(w, 1).length(), column(w, 2).length()};
}

Vec3 Transform::eulerAngles() const {
    const Affine& w = localToWorld();
    const Vec3 s = lossyScale();
    auto at = [&](int i, int j) {
        const float len = j == 0 ? s.x : j == 1 ? s.y : s.z;
        // An axis scaled to zero yields 0 instead of a division by zero.
        return len > 0.0f ? w.m[i][j] / len : 0.0f;
    };
    // Inverse of R = Ry * Rx * Rz.
    const float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    Vec3 e;
    // Without the clamp, rounding slightly past 1 would give NaN. Since asin stays within -90 to
    // 90, a local x of 100 on an unrotated root reads as 80, with y and z turned by 180.
    e.x = std::asin(sx) * kRadToDeg;
    e.y = std::atan2(at(0, 2), at(2, 2)) * kRadToDeg;
    e.z = std::atan2(at(1, 0), at(1, 1)) * kRadToDeg;
    return e;
}

void Transform::setEulerAngles(Vec3 worldDegrees) {
    const GameObject* parent = owner_->parent();
    if (!parent) {
        setLocalEulerAngles(worldDegrees);
        return;
    }
    const Vec3 pe = parent->transform().eulerAngles();
    setLocalEulerAngles(worldDegrees - pe);
}

void Transform::markMoved() {
    dirty_ = true;
    owner_->world().noteMoved(*owner_);
    // Descends even if already dirty, because watched descendants must be noted again once the
    // moved list has been taken.
    for (const auto& child : owner_->children()) child->transform().markMoved();
}

}  // namespace engine
