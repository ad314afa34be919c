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
        return {origin + right * local.x + up * local.y, {u, 1.0f - v}};
    }
};

void addRect(const RectFrame& f, const QuadCut& cut, Vec2 lo, Vec2 hi, QuadMesh& mesh) {
    const int base = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back(f.at({lo.x, lo.y}, cut));
    mesh.vertices.push_back(f.at({hi.x, lo.y}, cut));
    mesh.vertices.push_back(f.at({hi.x, hi.y}, cut));
    mesh.vertices.push_back(f.at({lo.x, hi.y}, cut));
    for (int i : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(base + i);
}

/// The point where a ray from the centre at `angle` leaves the unit rectangle.
Vec2 edgePoint(double angle) {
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
    const double sweep = 2.0 * pi * fill * (cut.fillClockwise ? -1.0 : 1.0);
    // The boundary bends only at the corners, so the fan needs a point there and at both ends.
    std::vector<double> angles{start};
    const double step = pi / 2;
    const double first = cut.fillClockwise ? std::floor((start - pi / 4) / step) : std::ceil((start - pi / 4) / step);
    for (double k = first;; k += cut.fillClockwise ? -1.0 : 1.0) {
        const double corner = pi / 4 + k * step;
        const double done = (corner - start) / sweep;  // fraction of the sweep at this corner
        if (done >= 1.0) break;
        if (done > 1e-9) angles.push_back(corner);
    }
    angles.push_back(start + sweep);

    const int centre = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back(f.at({0.5f, 0.5f}, cut));
    for (double a : angles) mesh.vertices.push_back(f.at(edgePoint(a), cut));
    for (int i = 1; i + 1 < static_cast<int>(angles.size()) + 1; ++i) {
        mesh.indices.push_back(centre);
        mesh.indices.push_back(centre + i);
        mesh.indices.push_back(centre + i + 1);
    }
}

}  // namespace

void appendQuad(const std::array<engine::Vec2, 4>& corners, const QuadCut& cut, QuadMesh& mesh) {
    const float fill = std::isnan(cut.fillAmount) ? 0.0f : std::clamp(cut.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    const RectFrame f{corners[0], corners[1] - corners[0], corners[3] - corners[0]};
    if (fill >= 1.0f) {
        addRect(f, cut, {0, 0}, {1, 1}, mesh);
        return;
    }
    switch (cut.fillMethod) {
        case FillMethod::Horizontal:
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
