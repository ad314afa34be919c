#pragma once
// Small value types shared by the whole engine: vectors, colours and the affine matrix that
// places an object in the world.

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr float sqrLength() const { return x * x + y * y + z * z; }
    float length() const { return std::sqrt(sqrLength()); }
    constexpr Vec2 xy() const { return {x, y}; }
};

/// RGBA, each channel in [0, 1].
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    constexpr bool operator==(const Color&) const = default;
};

/// Affine transform: a 3x3 linear part (rotation and scale) and a translation.
struct Affine {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 t;

    static Affine compose(Vec3 position, Vec3 eulerDegrees, Vec3 scale);
    Affine operator*(const Affine& o) const;
    Vec3 apply(Vec3 p) const;
    /// Direction only (no translation).
    Vec3 applyLinear(Vec3 v) const;
    /// Inverse of this transform; a degenerate (zero-scale) matrix inverts to the identity.
    Affine inverse() const;
};

}  // namespace engine
