/*
 * Builds the triangles of a textured quad that may be partly filled and cut to a kept part of its
 * texture. appendQuad reduces the fill to a rectangle or a wedge in unit coordinates, the helpers
 * cut that shape to the kept box, and RectFrame::at turns the surviving points into positions and
 * texture coordinates last. Cutting before mapping keeps both consistent under flips and rotation.
 * Output is appended, so several quads can share one mesh.
 */
#include "frontend/quad_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace frontend {

namespace {

using engine::FillMethod;
using engine::FillOrigin;
using engine::Vec2;

/// Maps a point of the unit rectangle (u right, v up, both in [0, 1]) onto the item.
struct RectFrame {
    Vec2 origin, right, up;
    QuadVertex at(Vec2 local, const QuadCut& cut) const {
        const float u = cut.flipX ? 1.0f - local.x : local.x;
        const float v = cut.flipY ? 1.0f - local.y : local.y;
        // Texture v runs downwards while local y runs up, hence the final 1 - v.
        return {origin + right * local.x + up * local.y, {u, 1.0f - v}};
    }
};

/// The part kept, in the unit rectangle's coordinates (the inverse of RectFrame::at's mapping).
struct LocalBox {
    Vec2 lo, hi;
    // A flip mirrors the range, so minimum and maximum swap roles: keeping u from 0.25 to 1 with
    // flipX means x from 0 to 0.75. Y swaps when not flipped, because texture v already runs
    // against it.
    static LocalBox kept(const QuadCut& cut) {
        const float x0 = cut.flipX ? 1.0f - cut.keepMax.x : cut.keepMin.x;
        const float x1 = cut.flipX ? 1.0f - cut.keepMin.x : cut.keepMax.x;
        const float y0 = cut.flipY ? cut.keepMin.y : 1.0f - cut.keepMax.y;
        const float y1 = cut.flipY ? cut.keepMax.y : 1.0f - cut.keepMin.y;
        return {{x0, y0}, {x1, y1}};
    }
};

void addRect(const RectFrame& f, const QuadCut& cut, Vec2 lo, Vec2 hi, QuadMesh& mesh) {
    const LocalBox keep = LocalBox::kept(cut);
    lo = {std::max(lo.x, keep.lo.x), std::max(lo.y, keep.lo.y)};
    hi = {std::min(hi.x, keep.hi.x), std::min(hi.y, keep.hi.y)};
    // Nothing is left when the shape and the kept box do not overlap; NaN bounds can also end
    // here.
    if (!(lo.x < hi.x && lo.y < hi.y)) return;
    // The mesh may already hold other quads, so indices count from its current end.
    const int base = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back(f.at({lo.x, lo.y}, cut));
    mesh.vertices.push_back(f.at({hi.x, lo.y}, cut));
    mesh.vertices.push_back(f.at({hi.x, hi.y}, cut));
    mesh.vertices.push_back(f.at({lo.x, hi.y}, cut));
    for (int i : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(base + i);
}

/// A triangle of the unit rectangle cut to `keep` (a convex polygon of up to seven corners), as a fan.
void addClippedTriangle(const RectFrame& f, const QuadCut& cut, const LocalBox& keep, const std::array<Vec2, 3>& t,
                        QuadMesh& mesh) {
    // Each of the four cuts adds at most one corner to a convex shape, so 3 + 4 = 7 fit in these
    // eight slots.
    std::array<Vec2, 8> a{t[0], t[1], t[2]}, b{};
    size_t n = 3;
    // One side of the box at a time: what lies beyond it goes, an edge crossing it ends on it.
    const auto clip = [&](auto inside, auto cross) {
        size_t m = 0;
        for (size_t i = 0; i < n; ++i) {
            const Vec2 p = a[i], q = a[(i + 1) % n];
            if (inside(p)) b[m++] = p;
            // `cross` is called only when the two ends lie on opposite sides, so its divisor
            // cannot be zero.
            if (inside(p) != inside(q)) b[m++] = cross(p, q);
        }
        a = b;
        n = m;
    };
    const auto at = [](Vec2 p, Vec2 q, float s) { return p + (q - p) * s; };
    clip([&](Vec2 p) { return p.x >= keep.lo.x; },
         [&](Vec2 p, Vec2 q) { return at(p, q, (keep.lo.x - p.x) / (q.x - p.x)); });
    clip([&](Vec2 p) { return p.x <= keep.hi.x; },
         [&](Vec2 p, Vec2 q) { return at(p, q, (keep.hi.x - p.x) / (q.x - p.x)); });
    clip([&](Vec2 p) { return p.y >= keep.lo.y; },
         [&](Vec2 p, Vec2 q) { return at(p, q, (keep.lo.y - p.y) / (q.y - p.y)); });
    clip([&](Vec2 p) { return p.y <= keep.hi.y; },
         [&](Vec2 p, Vec2 q) { return at(p, q, (keep.hi.y - p.y) / (q.y - p.y)); });
    if (n < 3) return;
    const int base = static_cast<int>(mesh.vertices.size());
    for (size_t i = 0; i < n; ++i) mesh.vertices.push_back(f.at(a[i], cut));
    for (int i = 1; i + 1 < static_cast<int>(n); ++i)
        for (int k : {0, i, i + 1}) mesh.indices.push_back(base + k);
}

/// The point where a ray from the centre at `angle` leaves the unit rectangle.
Vec2 edgePoint(double angle) {
    // Scales the direction until its larger component is 0.5, the distance to a side. At 45
    // degrees both are about 0.707, t is 0.707 and the point is the corner (1, 1).
    const double dx = std::cos(angle), dy = std::sin(angle);
    const double t = 0.5 / std::max(std::fabs(dx), std::fabs(dy));
    return {static_cast<float>(0.5 + dx * t), static_cast<float>(0.5 + dy * t)};
}

double startAngle(FillOrigin origin) {
    constexpr double pi = std::numbers::pi;
    switch (origin) {
        case FillOrigin::Right:
            return 0.0;
        case FillOrigin::Top:
            return pi / 2;
        case FillOrigin::Left:
            return pi;
        case FillOrigin::Bottom:
            return -pi / 2;
    }
    return 0.0;
}

void addWedge(const RectFrame& f, const QuadCut& cut, float fill, QuadMesh& mesh) {
    constexpr double pi = std::numbers::pi;
    const double start = startAngle(cut.fillOrigin);
    // Angles grow counter-clockwise, so a clockwise fill sweeps negatively. The fan turns with it,
    // giving triangles wound opposite to those of addRect.
    const double sweep = 2.0 * pi * fill * (cut.fillClockwise ? -1.0 : 1.0);
    // The boundary bends only at the corners, so the fan needs a point there and at both ends.
    std::vector<double> angles{start};
    const double step = pi / 2;
    // Corners lie at pi/4 + k * pi/2; this picks the first one at or past the start in the sweep's
    // direction. From Top, clockwise with fill 0.5, k starts at floor(0.5) = 0: corners pi/4 and
    // -pi/4 lie at 0.25 and 0.75 of the sweep, and the next, at 1.25, ends the loop.
    const double first = cut.fillClockwise ? std::floor((start - pi / 4) / step) : std::ceil((start - pi / 4) / step);
    for (double k = first;; k += cut.fillClockwise ? -1.0 : 1.0) {
        const double corner = pi / 4 + k * step;
        const double done = (corner - start) / sweep;  // fraction of the sweep at this corner
        if (done >= 1.0) break;
        // A corner at the start itself would only add an empty triangle.
        if (done > 1e-9) angles.push_back(corner);
    }
    angles.push_back(start + sweep);

    const LocalBox keep = LocalBox::kept(cut);
    // Without a cut, the triangles can share the centre and edge vertices; otherwise each is
    // clipped separately and brings its own.
    const bool whole = keep.lo.x <= 0.0f && keep.lo.y <= 0.0f && keep.hi.x >= 1.0f && keep.hi.y >= 1.0f;
    if (whole) {
        const int centre = static_cast<int>(mesh.vertices.size());
        mesh.vertices.push_back(f.at({0.5f, 0.5f}, cut));
        for (double a : angles) mesh.vertices.push_back(f.at(edgePoint(a), cut));
        // n angles give n - 1 triangles, the edge points sitting at centre + 1 to centre + n.
        for (int i = 1; i + 1 < static_cast<int>(angles.size()) + 1; ++i) {
            mesh.indices.push_back(centre);
            mesh.indices.push_back(centre + i);
            mesh.indices.push_back(centre + i + 1);
        }
        return;
    }
    for (size_t i = 0; i + 1 < angles.size(); ++i)
        addClippedTriangle(f, cut, keep, std::array{Vec2{0.5f, 0.5f}, edgePoint(angles[i]), edgePoint(angles[i + 1])},
                           mesh);
}

}  // namespace

void appendQuad(const std::array<engine::Vec2, 4>& corners, const QuadCut& cut, QuadMesh& mesh) {
    // NaN passes through std::clamp and fails both comparisons below, so it is turned into an
    // empty fill first.
    const float fill = std::isnan(cut.fillAmount) ? 0.0f : std::clamp(cut.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    // corners[2] is not read: the quad is taken as a parallelogram spanned from corners[0] towards
    // corners[1] and corners[3].
    const RectFrame f{corners[0], corners[1] - corners[0], corners[3] - corners[0]};
    // A full fill looks the same for every method, so the wedge never has to sweep a whole turn.
    if (fill >= 1.0f) {
        addRect(f, cut, {0, 0}, {1, 1}, mesh);
        return;
    }
    switch (cut.fillMethod) {
        case FillMethod::Horizontal:
            // Any origin other than Right fills from the left; likewise, Vertical treats any
            // origin other than Top as the bottom.
            if (cut.fillOrigin == FillOrigin::Right)
                addRect(f, cut, {1.0f - fill, 0}, {1, 1}, mesh);
            else
                addRect(f, cut, {0, 0}, {fill, 1}, mesh);
            break;
        case FillMethod::Vertical:
            if (cut.fillOrigin == FillOrigin::Top)
                addRect(f, cut, {0, 1.0f - fill}, {1, 1}, mesh);
            else
                addRect(f, cut, {0, 0}, {1, fill}, mesh);
            break;
        case FillMethod::Radial360:
            addWedge(f, cut, fill, mesh);
            break;
    }
}

}  // namespace frontend
