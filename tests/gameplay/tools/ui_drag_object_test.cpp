// Dragging a tool: it follows the pointer only while its collider is enabled, and a clamped tool
// stays inside its rectangle per axis with its local z flattened, even for the physics step.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/box_collider_2d.h"
#include "gameplay/gameplay_test_support.h"
#include "gameplay/tools/ui_drag_object.h"
#include "support/test_world.h"

namespace {

using engine::Vec3;
using gameplay::ClampType;
using gameplay::UIDragObject;
using gameplay_test::object;

// The comb hangs under a tray at (1, 1), so its local position differs from its world position.
// The zone at x = 4.5 catches a comb that gets past x = 4.
std::string scene() {
    return std::string(R"({"objects": [)") + gameplay_test::kCamera + R"(,
        {"name": "Tray", "position": [1, 1], "children": [
            {"name": "Comb", "tag": "Player", "position": [-4, -1, 0.5], "components": [
                {"type": "Image", "size": [1, 1]}, {"type": "BoxCollider2D", "size": [1, 1]},
                {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "UIDragObject"}]}]},
        {"name": "Zone", "position": [4.5, 0], "components": [
            {"type": "BoxCollider2D", "size": [1, 10], "isTrigger": true},
            {"type": "TriggerEvents", "Trigger": [{"target": "Marker", "method": "SetActive", "arg": true}]}]},
        {"name": "Marker", "active": false}]})";
}

class Dragging : public ::testing::Test {
protected:
    void SetUp() override { fresh(); }
    /// A new world with the scene loaded, for each case of a table.
    void fresh() {
        w = std::make_unique<testing_support::TestWorld>(gameplay_test::registerTypes);
        ASSERT_EQ(w->loadText(scene()), "");
    }
    engine::World& world() { return *w->world; }
    engine::GameObject& comb() { return object(world(), "Tray/Comb"); }
    UIDragObject& drag() { return *comb().getComponent<UIDragObject>(); }
    void grab() {
        gameplay_test::pressAt(world(), comb().transform().position());
        w->frames(1);
    }
    void dragTo(Vec3 point) {
        gameplay_test::moveTo(world(), point);
        w->frames(1);
    }
    static void expectNear(Vec3 actual, Vec3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-6f);
    }

    std::unique_ptr<testing_support::TestWorld> w;
};

TEST_F(Dragging, FollowsThePointerOnlyWhileItsColliderIsEnabled) {
    const struct {
        const char* what;
        bool useOffset;
        Vec3 atPointer;  // where the comb lands with the pointer at (1, 2)
    } cases[] = {
        {"offset ignored unless asked for", false, {1.0f, 2.0f, 0.5f}},
        {"offset added", true, {1.5f, 1.75f, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        drag().UseOffset = c.useOffset;
        drag().offset = {0.5f, -0.25f};
        grab();
        dragTo({1, 2, 0});
        expectNear(comb().transform().position(), c.atPointer);

        auto* collider = comb().getComponent<engine::BoxCollider2D>();
        collider->setEnabled(false);
        dragTo({-2, -1, 0});
        expectNear(comb().transform().position(), c.atPointer);

        // The press was never ended: with the collider back the comb follows again.
        collider->setEnabled(true);
        dragTo({-2, -1, 0});
        expectNear(comb().transform().position(), c.atPointer + Vec3{-3, -3, 0});
        gameplay_test::release(world());
        w->frames(1);
    }
}

TEST_F(Dragging, ClampsEachAxisOfTheLocalPositionAndFlattensZ) {
    // Bounds x in [-1, 1], y in [-0.5, 0.5], local to the tray at (1, 1).
    const struct {
        const char* what;
        bool clamped;
        ClampType type;
        Vec3 farUp;        // local position with the pointer at world (5, 3)
        Vec3 farDown;      // ... at world (-5, -3)
        bool reachesZone;  // the comb got past x = 4 at some step
    } cases[] = {
        {"unclamped", false, ClampType::X, {4, 2, 0.5f}, {-6, -4, 0.5f}, true},
        {"X", true, ClampType::X, {1, 2, 0}, {-1, -4, 0}, false},
        {"Y", true, ClampType::Y, {4, 0.5f, 0}, {-6, -0.5f, 0}, true},
        {"XY", true, ClampType::XY, {1, 0.5f, 0}, {-1, -0.5f, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        UIDragObject& d = drag();
        d.isClamped = c.clamped;
        d.clampType = c.type;
        d.Min_X = -1;
        d.Max_X = 1;
        d.Min_Y = -0.5f;
        d.Max_Y = 0.5f;
        grab();
        dragTo({5, 3, 0});
        expectNear(comb().transform().localPosition(), c.farUp);
        dragTo({-5, -3, 0});
        expectNear(comb().transform().localPosition(), c.farDown);
        w->frames(2);
        // Physics runs between the drag and update(): a clamped comb must not be seen past its
        // bounds even for that one step.
        EXPECT_EQ(object(world(), "Marker").activeSelf(), c.reachesZone);
    }
}

TEST_F(Dragging, ClampingAppliesEveryFrameWithoutAPointer) {
    UIDragObject& d = drag();
    d.isClamped = true;
    d.clampType = ClampType::XY;
    // Swapped bounds clamp to the minimum first, then the maximum.
    d.Min_X = 2;
    d.Max_X = 1;
    d.Min_Y = -0.5f;
    d.Max_Y = 0.5f;
    w->frames(1);
    expectNear(comb().transform().localPosition(), {2, -0.5f, 0});
    comb().transform().setLocalPosition({1.5f, 0.25f, 3});
    w->frames(1);
    expectNear(comb().transform().localPosition(), {2, 0.25f, 0});
}

}  // namespace
