#pragma once
// Position, rotation (degrees about x, y and z) and scale of a scene object, relative to its
// parent. The world matrix is cached and recomputed lazily after a change here or in an ancestor.

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition() const { return position_; }
    void setLocalPosition(Vec3 p);
    Vec3 localEulerAngles() const { return euler_; }
    void setLocalEulerAngles(Vec3 degrees);
    Vec3 localScale() const { return scale_; }
    void setLocalScale(Vec3 s);

    /// World position.
    Vec3 position() const { return localToWorld().t; }
    void setPosition(Vec3 world);
    /// World rotation in degrees, read back from the world matrix.
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 worldDegrees);
    /// World scale, read back from the world matrix (exact without skew).
    Vec3 lossyScale() const;

    const Affine& localToWorld() const;
    Affine worldToLocal() const { return localToWorld().inverse(); }
    Vec3 transformPoint(Vec3 local) const { return localToWorld().apply(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return worldToLocal().apply(world); }

    /// Marks this transform and its subtree as moved. Called by setters and on reparenting.
    void markMoved();

private:
    friend class GameObject;
    const Affine& parentMatrix() const;

    GameObject* owner_;
    Vec3 position_;
    Vec3 euler_;
    Vec3 scale_{1.0f, 1.0f, 1.0f};
    mutable Affine world_;
    mutable bool dirty_ = true;
};

}  // namespace engine
