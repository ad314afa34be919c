/*
 * Builds, chains and inverts the affine transforms that place objects. A transform maps a point p
 * to m * p + t with vectors as columns, so in a * b the right-hand transform b acts first. The
 * product gets its translation by mapping the other one's translation as a point, and the inverse
 * uses its own linear part to undo the translation.
 */
#include "engine/core/math.h"

#include <numbers>

namespace engine {

Affine Affine::compose(Vec3 position, Vec3 eulerDegrees, Vec3 scale) {
    constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
    const float cx = std::cos(eulerDegrees.x * kDegToRad), sx = std::sin(eulerDegrees.x * kDegToRad);
    const float cy = std::cos(eulerDegrees.y * kDegToRad), sy = std::sin(eulerDegrees.y * kDegToRad);
    const float cz = std::cos(eulerDegrees.z * kDegToRad), sz = std::sin(eulerDegrees.z * kDegToRad);
    // Rotation applied about z first, then x, then y (R = Ry * Rx * Rz), the usual order for
    // 2D content where z is the screen-plane rotation and x/y flips are rare.
    const float r[3][3] = {
        {cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
        {cx * sz, cx * cz, -sx},
        {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx},
    };
    Affine a;
    const float s[3] = {scale.x, scale.y, scale.z};
    // Scaling the columns gives R * S, so scale acts along the object's own axes before the
    // rotation. With z at 90 degrees and scale (2, 1, 1), the point (1, 0, 0) becomes (2, 0, 0)
    // and then (0, 2, 0).
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a.m[i][j] = r[i][j] * s[j];
    a.t = position;
    return a;
}

Affine Affine::operator*(const Affine& o) const {
    Affine out;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) out.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    out.t = apply(o.t);
    return out;
}

Vec3 Affine::applyLinear(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Vec3 Affine::apply(Vec3 p) const { return applyLinear(p) + t; }

Affine Affine::inverse() const {
    const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                      m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                      m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Affine inv;
    // The limit is absolute and det goes with the cube of a uniform scale, so a scale of 0.00001
    // (det about 1e-15) also gives the identity.
    if (std::fabs(det) < 1e-12f) return inv;
    const float d = 1.0f / det;
    inv.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * d;
    inv.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * d;
    inv.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * d;
    inv.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * d;
    inv.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * d;
    inv.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * d;
    inv.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * d;
    inv.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * d;
    inv.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * d;
    // From q = M * p + t follows p = M^-1 * q - M^-1 * t, so the linear part of inv must be
    // complete here.
    const Vec3 nt = inv.applyLinear(t);
    inv.t = {-nt.x, -nt.y, -nt.z};
    return inv;
}

}  // namespace engine
