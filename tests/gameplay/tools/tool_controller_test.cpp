// A tool's rest position: the per-frame glide home, a held tool that stays exactly under the
// pointer, and the delayed rest position.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "gameplay/gameplay_test_support.h"
#include "gameplay/tools/tool_controller.h"
#include "support/test_world.h"

namespace {

using engine::Vec3;
using gameplay::ToolController;
using gameplay_test::object;

// The comb rests at local (-4, -1) under a tray at (1, 1): world (-3, 0).
std::string scene(const std::string& controllerFields = "") {
    return std::string(R"({"objects": [)") + gameplay_test::kCamera + R"(,
        {"name": "Tray", "position": [1, 1], "children": [
            {"name": "Comb", "position": [-4, -1, 0.7], "components": [
                {"type": "Image", "size": [1, 1]}, {"type": "BoxCollider2D", "size": [1, 1]},
                {"type": "ToolController")" +
           controllerFields + R"(}, {"type": "UIDragObject"}]}]}]})";
}

// A released tool covers 8 % of the remaining way home each frame.
constexpr float kGlidePerFrame = 0.08f;
const float kAfterTenFrames = std::pow(1.0f - kGlidePerFrame, 10.0f);  // 0.434

class Gliding : public ::testing::Test {
protected:
    void load(const std::string& text) {
        w = std::make_unique<testing_support::TestWorld>(gameplay_test::registerTypes);
        ASSERT_EQ(w->loadText(text), "");
    }
    engine::World& world() { return *w->world; }
    engine::GameObject& comb() { return object(world(), "Tray/Comb"); }
    ToolController& controller() { return *comb().getComponent<ToolController>(); }
    static void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }

    std::unique_ptr<testing_support::TestWorld> w;
};

TEST_F(Gliding, AReleasedToolCoversEightPercentOfTheWayPerFrameWhateverTheClock) {
    const struct {
        const char* what;
        float timeScale;
        double frameSeconds;
    } cases[] = {
        {"normal frames", 1.0f, 1.0 / 60.0},
        {"paused game", 0.0f, 1.0 / 60.0},
        {"long frames", 1.0f, 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        load(scene());
        w->frames(1);
        expectNear(controller().startPos, {-4, -1, 0.7f});
        ASSERT_TRUE(controller().BounceBack);
        // Let go 10 right and 5 up of home, at another depth that the glide must keep.
        comb().transform().setLocalPosition({6, 4, 0.2f});
        world().setTimeScale(c.timeScale);
        for (int i = 0; i < 10; ++i) world().frame(c.frameSeconds);
        expectNear(comb().transform().localPosition(), {-4 + 10 * kAfterTenFrames, -1 + 5 * kAfterTenFrames, 0.2f});
    }
}

TEST_F(Gliding, AHeldToolStaysExactlyUnderThePointerAndGlidesHomeOnRelease) {
    load(scene());
    w->frames(1);
    gameplay_test::pressAt(world(), {-3, 0, 0});
    w->frames(1);
    gameplay_test::moveTo(world(), {2, 1, 0});
    for (int i = 0; i < 5; ++i) {
        w->frames(1);
        SCOPED_TRACE(i);
        // Not 8 % of the way home: the glide runs before the drag report of the frame.
        expectNear(comb().transform().position(), {2, 1, 0.7f});
    }
    gameplay_test::release(world());
    w->frames(10);
    // Local (1, 0) back towards (-4, -1).
    expectNear(comb().transform().localPosition(), {-4 + 5 * kAfterTenFrames, -1 + 1 * kAfterTenFrames, 0.7f});
}

TEST_F(Gliding, ADelayedRestPositionIsTakenWhereTheToolStandsOnceTheDelayIsOver) {
    load(scene(R"(, "Delayed_Position": true, "Delay_Timer": 0.5, "BounceBack": true)"));
    w->frames(1);
    EXPECT_FALSE(controller().BounceBack) << "cleared until the delay is over";
    // An intro moves the tool into place meanwhile; nothing pulls it back (not to the scene's
    // position, not to the default startPos).
    comb().transform().setLocalPosition({2, 1, 0});
    w->runFor(0.25);
    // Time stands still for the delay while the game is paused.
    world().setTimeScale(0.0f);
    w->runFor(1.0);
    world().setTimeScale(1.0f);
    w->runFor(0.2);
    EXPECT_FALSE(controller().BounceBack);
    expectNear(comb().transform().localPosition(), {2, 1, 0});
    w->runFor(0.1);
    ASSERT_TRUE(controller().BounceBack);
    expectNear(controller().startPos, {2, 1, 0});
    comb().transform().setLocalPosition({5, 1, 0});
    w->frames(1);
    expectNear(comb().transform().localPosition(), {5 - 3 * kGlidePerFrame, 1, 0});
}

TEST_F(Gliding, SetStartPositionByNameMakesTheCurrentPlaceHome) {
    load(scene());
    w->frames(1);
    comb().transform().setLocalPosition({3, 3, 0});
    ASSERT_TRUE(controller().call("SetStartPosition"));
    w->frames(20);
    expectNear(comb().transform().localPosition(), {3, 3, 0});
    // A disabled controller does not glide.
    controller().setEnabled(false);
    comb().transform().setLocalPosition({0, 0, 0});
    w->frames(5);
    expectNear(comb().transform().localPosition(), {0, 0, 0});
}

}  // namespace
