// Where a box collider is in the world, and what point queries find.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "support/test_world.h"

using engine::BoxCollider2D;
using engine::GameObject;
using engine::Vec2;
using testing_support::TestWorld;

namespace {

class PhysicsBoxes : public ::testing::Test {
protected:
    TestWorld w;
    engine::World& world() { return *w.world; }

    // Adds a collider and writes its fields directly, without calling shapeChanged(); the queries
    // in these tests are expected to read the current values all the same. The reference stays
    // usable for later changes, such as disabling the box.
    BoxCollider2D& box(GameObject& o, Vec2 size, Vec2 offset = {}) {
        auto& b = *o.addComponent<BoxCollider2D>();
        b.size = size;
        b.offset = offset;
        return b;
    }
};

// One box under one parent, with its expected outline worked out by hand. Scales and rotations are
// local, rotations are in degrees about z, and the points in inside and outside are in world
// space.
struct Placement {
    const char* name;
    engine::Vec3 parentScale;
    float parentRotation;
    engine::Vec3 position;
    float rotation;
    engine::Vec3 scale;
    Vec2 size;
    Vec2 offset;
    std::array<Vec2, 4> corners;  // expected, from the local bottom-left
    std::vector<Vec2> inside;
    std::vector<Vec2> outside;
};

const float kR = std::sqrt(0.5f);  // half the diagonal of a unit square

const Placement kPlacements[] = {
    {"Plain",
     {1, 1, 1},
     0,
     {2, 1, 0},
     0,
     {1, 1, 1},
     {1, 2},
     {0, 0},
     {{{1.5f, 0}, {2.5f, 0}, {2.5f, 2}, {1.5f, 2}}},
     {{2, 1}, {1.5f, 0}, {2.49f, 1.99f}},
     {{2.51f, 1}, {2, 2.01f}}},
    // The diamond: its bounding box corners are outside.
    {"Rotated45",
     {1, 1, 1},
     0,
     {0, 0, 0},
     45,
     {1, 1, 1},
     {1, 1},
     {0, 0},
     {{{0, -kR}, {kR, 0}, {0, kR}, {-kR, 0}}},
     {{0, 0.7f}, {0.35f, 0.35f}},
     {{0.4f, 0.4f}, {-0.6f, 0.6f}}},
    // Offset is local: it turns and scales with the object.
    {"OffsetRotatedScaled",
     {1, 1, 1},
     0,
     {1, 0, 0},
     90,
     {2, 2, 1},
     {1, 1},
     {1, 0},
     {{{2, 1}, {2, 3}, {0, 3}, {0, 1}}},
     {{1, 2}, {0.1f, 2.9f}},
     {{1, 0.9f}, {2.1f, 2}}},
    {"UnderScaledRotatedParent",
     {2, 0.5f, 1},
     90,
     {0, 0, 0},
     0,
     {1, 1, 1},
     {1, 1},
     {0, 0},
     {{{0.25f, -1}, {0.25f, 1}, {-0.25f, 1}, {-0.25f, -1}}},
     {{0.24f, 0.99f}},
     {{0.3f, 0}, {0, 1.1f}}},
    {"Mirrored",
     {1, 1, 1},
     0,
     {0, 0, 0},
     0,
     {-1, 1, 1},
     {2, 1},
     {0.5f, 0},
     {{{0.5f, -0.5f}, {-1.5f, -0.5f}, {-1.5f, 0.5f}, {0.5f, 0.5f}}},
     {{-1, 0}},
     {{1, 0}}},
};

class PhysicsBoxPlacement : public PhysicsBoxes, public ::testing::WithParamInterface<Placement> {};

TEST_P(PhysicsBoxPlacement, CornersBoundsAndPointTestsFollowTheWorldTransform) {
    const Placement& c = GetParam();
    GameObject& parent = world().createObject("Parent");
    // The parent's scale applies before its rotation: in UnderScaledRotatedParent the corner
    // (-0.5, -0.5) becomes (-1, -0.25) and then (0.25, -1).
    parent.transform().setLocalScale(c.parentScale);
    parent.transform().setLocalEulerAngles({0, 0, c.parentRotation});
    GameObject& o = world().createObject("Box", &parent);
    o.transform().setLocalPosition(c.position);
    o.transform().setLocalEulerAngles({0, 0, c.rotation});
    o.transform().setLocalScale(c.scale);
    const BoxCollider2D& b = box(o, c.size, c.offset);

    const std::array<Vec2, 4> corners = b.worldCorners();
    // Starts from the first corner rather than from zero, which would stretch the expected bounds
    // to the origin for a box that lies away from it, such as Plain with its least x of 1.5.
    engine::Bounds2D expected{c.corners[0], c.corners[0]};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, c.corners[i].x, 1e-5f) << "corner " << i;
        EXPECT_NEAR(corners[i].y, c.corners[i].y, 1e-5f) << "corner " << i;
        expected.min = {std::min(expected.min.x, c.corners[i].x), std::min(expected.min.y, c.corners[i].y)};
        expected.max = {std::max(expected.max.x, c.corners[i].x), std::max(expected.max.y, c.corners[i].y)};
    }
    const engine::Bounds2D bounds = b.worldBounds();
    EXPECT_NEAR(bounds.min.x, expected.min.x, 1e-5f);
    EXPECT_NEAR(bounds.min.y, expected.min.y, 1e-5f);
    EXPECT_NEAR(bounds.max.x, expected.max.x, 1e-5f);
    EXPECT_NEAR(bounds.max.y, expected.max.y, 1e-5f);

    // The polygon given to the narrow phase winds counter-clockwise even when mirrored.
    std::array<Vec2, engine::Collider2D::kMaxWorldVertices> poly;
    // The buffer has room for the largest collider polygon, so the returned count tells how much
    // of it is filled. The loop below reads four vertices, hence the ASSERT.
    ASSERT_EQ(b.worldPolygon(poly), 4);
    float twiceArea = 0;
    // The shoelace sum is twice the signed area, positive for counter-clockwise order. Mirrored's
    // corners in the order of worldCorners() would give -4, so worldPolygon() has to use the
    // opposite order there.
    for (size_t i = 0; i < 4; ++i) twiceArea += poly[i].x * poly[(i + 1) % 4].y - poly[i].y * poly[(i + 1) % 4].x;
    EXPECT_GT(twiceArea, 0.0f);

    for (Vec2 p : c.inside) EXPECT_TRUE(b.overlapsPoint(p)) << p.x << ", " << p.y;
    for (Vec2 p : c.outside) EXPECT_FALSE(b.overlapsPoint(p)) << p.x << ", " << p.y;
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsBoxPlacement, ::testing::ValuesIn(kPlacements),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsBoxes, ABoxWithoutAreaHoldsNoPoint) {
    GameObject& o = world().createObject("Flat");
    // A zero y scale flattens the box to a segment through the origin. The tested point lies on
    // that segment and still does not count as inside.
    o.transform().setLocalScale({1, 0, 1});
    EXPECT_FALSE(box(o, {1, 1}).overlapsPoint({0, 0}));
}

TEST_F(PhysicsBoxes, OverlapPointFindsEnabledCollidersInHierarchyOrderWhereverTheyMoved) {
    GameObject& a = world().createObject("A");
    GameObject& a1 = world().createObject("A1", &a);
    GameObject& b = world().createObject("B");
    BoxCollider2D& b0 = box(b, {4, 4});  // enabled first, last in the hierarchy
    BoxCollider2D& a1Box = box(a1, {2, 2});
    BoxCollider2D& aBox = box(a, {1, 1});
    BoxCollider2D& aSecond = box(a, {3, 3});  // a second box on A: after A's first, before A1's
    GameObject& off = world().createObject("Off");
    // Off and Away both cover every point queried before A moves, so a disabled collider or an
    // inactive object that was wrongly included would show up in each result.
    box(off, {10, 10}).setEnabled(false);
    GameObject& away = world().createObject("Away");
    away.setActive(false);
    box(away, {10, 10});

    auto& physics = world().system<engine::Physics2D>();
    EXPECT_EQ(physics.overlapPoint({0.1f, 0.1f}), (std::vector<engine::Collider2D*>{&aBox, &aSecond, &a1Box, &b0}));
    // At 1.2 only the boxes with half sizes 1.5 and 2 reach the point; A1's ends at 1 and A's
    // first at 0.5.
    EXPECT_EQ(physics.overlapPoint({1.2f, 1.2f}), (std::vector<engine::Collider2D*>{&aSecond, &b0}));
    EXPECT_TRUE(physics.overlapPoint({3, 3}).empty());

    // Moved since the last frame, with no step in between: the query sees the new place.
    w.frames(1);
    // A1 hangs under A and moves along with it, while B stays at the origin and drops out of the
    // result.
    a.transform().setLocalPosition({10, 0, 0});
    EXPECT_EQ(physics.overlapPoint({10, 0}), (std::vector<engine::Collider2D*>{&aBox, &aSecond, &a1Box}));
    // Disabling also counts at once, with no frame before the next query.
    aBox.setEnabled(false);
    EXPECT_EQ(physics.overlapPoint({10, 0}), (std::vector<engine::Collider2D*>{&aSecond, &a1Box}));
}

TEST_F(PhysicsBoxes, ASceneSetsEveryColliderField) {
    ASSERT_EQ(w.loadText(R"({"objects": [{"name": "Hair", "components": [
        {"type": "BoxCollider2D", "size": [0.5, 2], "offset": [0, 1], "isTrigger": true, "enabled": false}]}]})"),
              "");
    const auto* b = world().findByName("Hair")->getComponent<BoxCollider2D>();
    // These values are exact in binary floating point, so plain equality is enough.
    EXPECT_EQ(b->size, (Vec2{0.5f, 2}));
    EXPECT_EQ(b->offset, (Vec2{0, 1}));
    EXPECT_TRUE(b->isTrigger);
    EXPECT_FALSE(b->enabled());
    // A collider that the scene loads as disabled exists as a component but is not counted by the
    // physics system.
    EXPECT_EQ(world().system<engine::Physics2D>().colliderCount(), 0u);
}

}  // namespace
