// Camera pan and zoom: the move in and back out over 1.25 s, the removal after zooming out, and
// moves that start from where the camera stands.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/camera.h"
#include "gameplay/gameplay_test_support.h"
#include "gameplay/presentation/camera_zoom.h"
#include "support/test_world.h"

namespace {

using engine::Vec3;
using gameplay::CameraZoom;
using gameplay_test::object;

class Zooming : public ::testing::Test {
protected:
    // The zoomFields text follows the component's type directly, so it is either empty or starts
    // with a comma. No frame runs here, which lets a test change the time scale or start a move
    // before the component's first update.
    void load(Vec3 cameraAt, const std::string& zoomFields) {
        w = std::make_unique<testing_support::TestWorld>(gameplay_test::registerTypes);
        ASSERT_EQ(w->loadText(R"({"objects": [{"name": "Cam", "position": [)" + std::to_string(cameraAt.x) + ", " +
                              std::to_string(cameraAt.y) + ", " + std::to_string(cameraAt.z) +
                              R"(], "components": [{"type": "Camera"}, {"type": "CameraZoom")" + zoomFields + "}]}]}"),
                  "");
    }
    engine::World& world() { return *w->world; }
    engine::GameObject& cam() { return object(world(), "Cam"); }
    // Returns a pointer because the component removes itself, after which this is null.
    CameraZoom* zoom() { return cam().getComponent<CameraZoom>(); }
    float size() { return cam().getComponent<engine::Camera>()->orthographicSize; }
    void expectView(Vec3 position, float orthographicSize, float tolerance = 1e-4f) {
        const Vec3 p = cam().transform().position();
        EXPECT_NEAR(p.x, position.x, tolerance);
        EXPECT_NEAR(p.y, position.y, tolerance);
        // Depth is compared exactly: a move changes x and y but leaves the camera's z alone, even
        // when the goal has another z.
        EXPECT_EQ(p.z, position.z);
        EXPECT_NEAR(size(), orthographicSize, tolerance);
    }

    std::unique_ptr<testing_support::TestWorld> w;
};

TEST_F(Zooming, ZoomsInAndBackOutWithin1point25SecondsEachThenRemovesItself) {
    load({0, 0, -10}, R"(, "doZoomIn": true, "toPosition": [2, 1, -10], "value": 3)");
    w->runFor(0.625);
    // Half of 1.25 s gives half the way: x from 0 to 2 is at 1, y from 0 to 1 at 0.5, and the size
    // from 5.4 to 3 at 4.2. The tolerance is wider because 0.625 s is 37.5 frames of 1/60 s.
    expectView({1, 0.5f, -10}, 4.2f, 0.02f);
    EXPECT_TRUE(w->console.has("++++++++++"));
    // Together 1.325 s, past the end of the move, so the view can be checked tightly.
    w->runFor(0.7);
    expectView({2, 1, -10}, 3.0f);
    EXPECT_TRUE(w->console.has("***********"));
    ASSERT_NE(zoom(), nullptr) << "it stays while zoomed in";

    ASSERT_TRUE(zoom()->call("ZoomOut"));
    w->runFor(0.625);
    expectView({1, 0.5f, -10}, 4.2f, 0.02f);
    w->runFor(0.7);
    expectView({0, 0, -10}, 5.4f);
    EXPECT_EQ(zoom(), nullptr);
}

TEST_F(Zooming, AGoalWrittenWithoutZStillCountsAsReached) {
    // [2, 1] reads as z = 0; the camera stands at z = -10 and must still arrive, so that zooming
    // out afterwards is a move, not a jump.
    load({0, 0, -10}, R"(, "doZoomIn": true, "toPosition": [2, 1], "value": 3)");
    w->runFor(1.4);
    expectView({2, 1, -10}, 3.0f);
    zoom()->ZoomOut();
    w->runFor(0.625);
    // The halfway view is what tells a move from a jump; the end state alone would look the same.
    expectView({1, 0.5f, -10}, 4.2f, 0.02f);
    w->runFor(0.7);
    EXPECT_EQ(zoom(), nullptr);
}

TEST_F(Zooming, TheFirstMoveStartsWhereTheCameraStands) {
    load({1, -1, -10}, R"(, "doZoomIn": true, "toPosition": [3, 1, -10], "value": 5.4)");
    w->frames(1);
    // The goal size equals the starting 5.4, so only the position moves in this test.
    expectView({1, -1, -10}, 5.4f);
    // The frame already run is taken off, so the total is 0.625 s. Halfway from (1, -1) to (3, 1)
    // is (2, 0); a move starting from (0, 0) would be at (1.5, 0.5).
    w->runFor(0.625 - 1.0 / 60.0);
    expectView({2, 0, -10}, 5.4f, 0.02f);
}

TEST_F(Zooming, AnIdleZoomRemovesItselfAtOnceAndAPausedGameHoldsAMove) {
    load({0, 0, -10}, "");
    w->frames(1);
    EXPECT_EQ(zoom(), nullptr) << "already at the initial view";

    load({0, 0, -10}, R"(, "toPosition": [2, 1, -10], "value": 3)");
    world().setTimeScale(0.0f);
    // Called before any frame has run, since an idle zoom would remove itself on the first one.
    zoom()->ZoomIn();
    w->runFor(1.0);
    expectView({0, 0, -10}, 5.4f);
    world().setTimeScale(1.0f);
    w->runFor(1.4);
    expectView({2, 1, -10}, 3.0f);
}

}  // namespace
