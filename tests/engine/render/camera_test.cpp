// Screen pixels to world points and back through an orthographic camera, and which camera is main.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "support/test_world.h"

namespace {

using engine::OrthographicView;
using engine::Vec2;
using engine::Vec3;

// The same point given twice, in screen pixels and in world units, so one row checks both
// directions. The view lists its centre, half its height in world units, and the screen size.
struct ViewCase {
    const char* name;
    OrthographicView view;
    Vec2 pixels;
    Vec2 world;
};

// A screen 1080 pixels high showing 2 * 5.4 units has 100 pixels to a unit, so half of 1920 pixels
// is 9.6 units. In portrait, 1920 / 10.8 is about 177.8 pixels to a unit, and half of 1080 pixels
// is 3.0375 units.
const ViewCase kViews[] = {
    {"CentreIsTheCameraPosition", {{0, 0}, 5.4f, {1920, 1080}}, {960, 540}, {0, 0}},
    {"TopRightOfTheReferenceScreen", {{0, 0}, 5.4f, {1920, 1080}}, {1920, 1080}, {9.6f, 5.4f}},
    {"BottomLeftIsTheOrigin", {{0, 0}, 5.4f, {1920, 1080}}, {0, 0}, {-9.6f, -5.4f}},
    {"MovedCamera", {{3, -2}, 5.4f, {1920, 1080}}, {960, 540}, {3, -2}},
    {"MovedCameraCorner", {{3, -2}, 5.4f, {1920, 1080}}, {1920, 1080}, {12.6f, 3.4f}},
    {"ZoomedOut", {{0, 0}, 10.8f, {1920, 1080}}, {1920, 1080}, {19.2f, 10.8f}},
    {"PortraitScreen", {{0, 0}, 5.4f, {1080, 1920}}, {1080, 1920}, {3.0375f, 5.4f}},
};

class CameraViews : public ::testing::TestWithParam<ViewCase> {};

TEST_P(CameraViews, KnownPointsBothWays) {
    const ViewCase& c = GetParam();
    const Vec3 world = c.view.screenToWorld(c.pixels);
    EXPECT_NEAR(world.x, c.world.x, 1e-4f);
    EXPECT_NEAR(world.y, c.world.y, 1e-4f);
    EXPECT_EQ(world.z, 0.0f);
    // The z of 7 is there to show that depth does not move the point on screen.
    const Vec2 back = c.view.worldToScreen({c.world.x, c.world.y, 7.0f});
    // At 100 pixels to a unit, the world tolerance of 1e-4 is 1e-2 pixels.
    EXPECT_NEAR(back.x, c.pixels.x, 1e-2f);
    EXPECT_NEAR(back.y, c.pixels.y, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraViews, ::testing::ValuesIn(kViews),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(CameraView, RoundTripsArbitraryPixels) {
    const OrthographicView view{{-1.25f, 4.5f}, 3.3f, {1334, 750}};
    // The last point lies outside the 1334 x 750 screen, so clamping to the screen would fail the
    // round trip.
    for (const Vec2 p : {Vec2{0, 0}, Vec2{17.5f, 733}, Vec2{1333, 1}, Vec2{-200, 2000}}) {
        const Vec2 back = view.worldToScreen(view.screenToWorld(p));
        EXPECT_NEAR(back.x, p.x, 1e-2f);
        EXPECT_NEAR(back.y, p.y, 1e-2f);
    }
}

class MainCamera : public ::testing::Test {
protected:
    testing_support::TestWorld w;
    engine::Camera& camera(const char* name, const char* tag = "Untagged") {
        auto& o = w.world->createObject(name);
        o.setTag(tag);
        return *o.addComponent<engine::Camera>();
    }
};

TEST_F(MainCamera, TaggedEnabledActiveCameraWinsElseTheFirstEnabled) {
    EXPECT_EQ(engine::Camera::main(*w.world), nullptr);
    // The plain camera is made first, so the tagged one can win only by its tag.
    auto& plain = camera("Plain");
    auto& tagged = camera("Tagged", "MainCamera");
    EXPECT_EQ(engine::Camera::main(*w.world), &tagged);
    tagged.setEnabled(false);
    EXPECT_EQ(engine::Camera::main(*w.world), &plain);
    // Enabled again first, so that the inactive object alone explains why the camera loses its
    // place.
    tagged.setEnabled(true);
    tagged.gameObject().setActive(false);
    EXPECT_EQ(engine::Camera::main(*w.world), &plain);
    plain.setEnabled(false);
    EXPECT_EQ(engine::Camera::main(*w.world), nullptr);
}

TEST_F(MainCamera, ViewUsesTheScreenAndPositionAndFallsBackWithoutACamera) {
    w.world->system<engine::Screen>().setSize(1000, 500);
    EXPECT_EQ(engine::Camera::mainView(*w.world).screenPixels, (Vec2{1000, 500}));
    EXPECT_EQ(engine::Camera::mainView(*w.world).center, (Vec2{0, 0}));
    auto& cam = camera("Cam", "MainCamera");
    cam.transform().setPosition({2, 3, -10});
    cam.orthographicSize = 2.5f;
    // 500 pixels over 2 * 2.5 units is 100 to a unit, which puts the top right corner 5 right of
    // and 2.5 above the camera at (2, 3).
    const Vec3 corner = cam.screenToWorld({1000, 500});
    EXPECT_NEAR(corner.x, 2 + 5.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 3 + 2.5f, 1e-5f);
    EXPECT_EQ(cam.worldToScreen({2, 3, 0}), (Vec2{500, 250}));
}

TEST_F(MainCamera, BadSizesAreReportedAndReplaced) {
    // A bad size does not fail the load: it returns no error, and the value is replaced and
    // reported on the console.
    ASSERT_EQ(
        w.loadText(R"({"objects": [{"name": "Cam", "components": [{"type": "Camera", "orthographicSize": -1}]}]})"),
        "");
    auto* cam = w.world->findByPath("Cam")->getComponent<engine::Camera>();
    EXPECT_EQ(cam->orthographicSize, engine::Camera::kDefaultOrthographicSize);
    EXPECT_TRUE(w.console.has("object 'Cam': Camera.orthographicSize must be above 0 (got -1); using 5.4"));
    // One side of 0 is enough to replace the whole size, and it adds the second console line
    // counted below.
    w.world->system<engine::Screen>().setSize(0, 100);
    EXPECT_EQ(w.world->system<engine::Screen>().size(), (Vec2{1920, 1080}));
    EXPECT_EQ(w.console.lines().size(), 2u);
}

}  // namespace
