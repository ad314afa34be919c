#include "frontend/quad_geometry.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using engine::FillMethod;
using engine::FillOrigin;
using engine::Vec2;
using frontend::appendQuad;
using frontend::QuadCut;
using frontend::QuadMesh;

// A 4 x 2 rectangle from (0, 0) to (4, 2), as a draw item lists its corners.
const std::array<Vec2, 4> kRect{Vec2{0, 0}, Vec2{4, 0}, Vec2{4, 2}, Vec2{0, 2}};

double area(const QuadMesh& m) {
    double sum = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec2 a = m.vertices[static_cast<size_t>(m.indices[i])].position;
        const Vec2 b = m.vertices[static_cast<size_t>(m.indices[i + 1])].position;
        const Vec2 c = m.vertices[static_cast<size_t>(m.indices[i + 2])].position;
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return sum;
}

/// Texture coordinate at a point of the rectangle: every vertex's uv must follow from its position.
void expectUvFollowsPosition(const QuadMesh& m, bool flipX, bool flipY) {
    for (const auto& v : m.vertices) {
        float u = v.position.x / 4, vUp = v.position.y / 2;
        if (flipX) u = 1 - u;
        if (flipY) vUp = 1 - vUp;
        EXPECT_NEAR(v.uv.x, u, 1e-5);
        EXPECT_NEAR(v.uv.y, 1 - vUp, 1e-5);  // textures count rows from the top
    }
}

TEST(QuadGeometry, AWholePictureCoversItsRectangleWithFlipsMirroringTheTexture) {
    for (bool flipX : {false, true})
        for (bool flipY : {false, true}) {
            QuadMesh m;
            QuadCut cut;
            cut.flipX = flipX;
            cut.flipY = flipY;
            appendQuad(kRect, cut, m);
            EXPECT_NEAR(area(m), 8.0, 1e-5);
            expectUvFollowsPosition(m, flipX, flipY);
        }
}

struct FillCase {
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float fill;
    Vec2 inside;   // a point that must be covered
    Vec2 outside;  // a point that must not
};

bool covers(const QuadMesh& m, Vec2 p) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec2 a = m.vertices[static_cast<size_t>(m.indices[i])].position;
        const Vec2 b = m.vertices[static_cast<size_t>(m.indices[i + 1])].position;
        const Vec2 c = m.vertices[static_cast<size_t>(m.indices[i + 2])].position;
        auto side = [](Vec2 p1, Vec2 p2, Vec2 q) {
            return (p2.x - p1.x) * (q.y - p1.y) - (q.x - p1.x) * (p2.y - p1.y);
        };
        const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

TEST(QuadGeometry, AFillShowsThatShareOfThePictureFromItsOrigin) {
    const FillCase cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, true, 0.25f, {0.5f, 1}, {1.5f, 1}},
        {FillMethod::Horizontal, FillOrigin::Right, true, 0.25f, {3.5f, 1}, {2.5f, 1}},
        {FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f, {2, 0.5f}, {2, 1.5f}},
        {FillMethod::Vertical, FillOrigin::Top, true, 0.5f, {2, 1.5f}, {2, 0.5f}},
        // Radial from the bottom edge: clockwise sweeps towards the left first.
        {FillMethod::Radial360, FillOrigin::Bottom, true, 0.25f, {1, 0.2f}, {3, 0.2f}},
        {FillMethod::Radial360, FillOrigin::Bottom, false, 0.25f, {3, 0.2f}, {1, 0.2f}},
        {FillMethod::Radial360, FillOrigin::Top, true, 0.5f, {3, 1}, {1, 1}},
        {FillMethod::Radial360, FillOrigin::Left, true, 0.75f, {2, 1.8f}, {1, 0.2f}},
        {FillMethod::Radial360, FillOrigin::Right, false, 0.1f, {3.9f, 1.3f}, {3.9f, 0.7f}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + "/" + std::to_string(static_cast<int>(c.origin)) +
                     (c.clockwise ? " cw " : " ccw ") + std::to_string(c.fill));
        QuadMesh m;
        QuadCut cut;
        cut.fillMethod = c.method;
        cut.fillOrigin = c.origin;
        cut.fillClockwise = c.clockwise;
        cut.fillAmount = c.fill;
        appendQuad(kRect, cut, m);
        EXPECT_NEAR(area(m), 8.0 * c.fill, c.method == FillMethod::Radial360 ? 0.6 : 1e-4);
        EXPECT_TRUE(covers(m, c.inside));
        EXPECT_FALSE(covers(m, c.outside));
        expectUvFollowsPosition(m, false, false);
    }
}

TEST(QuadGeometry, ARadialFillIsExactWhereItsEdgeMeetsACorner) {
    // On a square, an eighth of a turn from an edge's middle ends exactly at a corner.
    const std::array<Vec2, 4> square{Vec2{0, 0}, Vec2{2, 0}, Vec2{2, 2}, Vec2{0, 2}};
    for (float fill : {0.125f, 0.375f, 0.5f, 0.875f}) {
        QuadMesh m;
        QuadCut cut;
        cut.fillMethod = FillMethod::Radial360;
        cut.fillOrigin = FillOrigin::Bottom;
        cut.fillAmount = fill;
        appendQuad(square, cut, m);
        EXPECT_NEAR(area(m), 4.0 * fill, 1e-4) << fill;
    }
}

TEST(QuadGeometry, NoFillAddsNothingAndFollowsRotation) {
    QuadMesh m;
    QuadCut none;
    none.fillAmount = 0;
    appendQuad(kRect, none, m);
    none.fillAmount = std::nanf("");
    appendQuad(kRect, none, m);
    EXPECT_TRUE(m.vertices.empty());

    // The same rectangle turned by 90 degrees keeps its area, and its first corner keeps uv (0, 1).
    const std::array<Vec2, 4> turned{Vec2{0, 0}, Vec2{0, 4}, Vec2{-2, 4}, Vec2{-2, 0}};
    appendQuad(turned, QuadCut{}, m);
    EXPECT_NEAR(area(m), 8.0, 1e-5);
    EXPECT_EQ(m.vertices[0].position, (Vec2{0, 0}));
    EXPECT_EQ(m.vertices[0].uv, (Vec2{0, 1}));
}

// A part kept (as an atlas holds a picture without its transparent margin) cuts every kind of
// fill to it: nothing lies outside it, what lies inside is exactly what the uncut fill covers, and
// texture coordinates still follow positions, flipped or not.
TEST(QuadGeometry, APartKeptCutsEveryFillToIt) {
    struct Case {
        const char* what;
        FillMethod method;
        float fill;
        bool flipX, flipY;
    };
    const Case cases[] = {
        {"whole", FillMethod::Horizontal, 1.0f, false, false},
        {"whole, flipped both ways", FillMethod::Horizontal, 1.0f, true, true},
        {"half from the left", FillMethod::Horizontal, 0.5f, false, false},
        {"three fifths from the bottom, mirrored", FillMethod::Vertical, 0.6f, true, false},
        {"a radial 60 %", FillMethod::Radial360, 0.6f, false, false},
        {"a radial 30 %, flipped upside down", FillMethod::Radial360, 0.3f, false, true},
    };
    const Vec2 keepMin{0.3f, 0.1f}, keepMax{0.9f, 0.6f};
    for (const Case& c : cases) {
        QuadCut cut;
        cut.fillMethod = c.method;
        cut.fillOrigin = c.method == FillMethod::Radial360 ? FillOrigin::Top : FillOrigin::Left;
        cut.fillAmount = c.fill;
        cut.flipX = c.flipX;
        cut.flipY = c.flipY;
        QuadMesh whole, kept;
        appendQuad(kRect, cut, whole);
        cut.keepMin = keepMin;
        cut.keepMax = keepMax;
        appendQuad(kRect, cut, kept);
        for (const auto& v : kept.vertices) {
            EXPECT_GE(v.uv.x, keepMin.x - 1e-5f) << c.what;
            EXPECT_LE(v.uv.x, keepMax.x + 1e-5f) << c.what;
            EXPECT_GE(v.uv.y, keepMin.y - 1e-5f) << c.what;
            EXPECT_LE(v.uv.y, keepMax.y + 1e-5f) << c.what;
        }
        expectUvFollowsPosition(kept, c.flipX, c.flipY);
        // Points of the rectangle on a grid: inside the cut mesh exactly when inside both the
        // uncut one and the part kept.
        int mismatches = 0;
        for (float x = 0.05f; x < 4; x += 0.1f)
            for (float y = 0.05f; y < 2; y += 0.1f) {
                float u = x / 4, v = 1 - y / 2;
                if (c.flipX) u = 1 - u;
                if (c.flipY) v = 1 - v;
                const bool inPart = u > keepMin.x && u < keepMax.x && v > keepMin.y && v < keepMax.y;
                mismatches += covers(kept, {x, y}) != (covers(whole, {x, y}) && inPart);
            }
        EXPECT_EQ(mismatches, 0) << c.what;
        if (c.method != FillMethod::Radial360) {
            EXPECT_EQ(kept.vertices.size(), 4u) << c.what << ": a rectangle stays one rectangle";
        }
    }
    QuadMesh none;
    QuadCut beside;
    beside.fillAmount = 0.2f;  // the left fifth, all of it left of the part kept
    beside.keepMin = {0.3f, 0};
    appendQuad(kRect, beside, none);
    EXPECT_TRUE(none.vertices.empty());
}

}  // namespace
