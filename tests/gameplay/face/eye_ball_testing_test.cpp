// The eyes: a displacement towards the shared target by `factor`, capped at `limit`, and eyes that
// stop when their target is gone.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gameplay/face/eye_ball_testing.h"
#include "gameplay/gameplay_test_support.h"
#include "support/test_world.h"

namespace {

using engine::Vec3;
using gameplay::EyeBallTesting;
using gameplay_test::object;

// Two eyes rest at (1, 2) and (2, 2); both start looking at the comb.
constexpr const char* kScene = R"({"objects": [
    {"name": "Face", "children": [
        {"name": "Left", "position": [1, 2], "components": [{"type": "EyeBallTesting", "m_target": "Tools/Comb"}]},
        {"name": "Right", "position": [2, 2], "components": [{"type": "EyeBallTesting", "m_target": "Tools/Comb"}]}]},
    {"name": "Tools", "children": [{"name": "Comb", "position": [1, 2]}, {"name": "Razor", "position": [-3, -2]}]}]})";

class Eyes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(w.loadText(kScene), "");
        w.frames(1);
    }
    engine::World& world() { return *w.world; }
    Vec3 at(const std::string& path) { return object(world(), path).transform().position(); }
    static void expectNear(Vec3 actual, Vec3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-6f);
        EXPECT_NEAR(actual.y, expected.y, 1e-6f);
        EXPECT_NEAR(actual.z, expected.z, 1e-6f);
    }
    testing_support::TestWorld w{gameplay_test::registerTypes};
};

TEST_F(Eyes, MoveAQuarterOfTheWayTowardsTheTargetButNoFurtherThanTheLimit) {
    const struct {
        const char* what;
        Vec3 comb;    // relative to the left eye's rest point (1, 2)
        Vec3 offset;  // the left eye's expected displacement
    } cases[] = {
        {"close", {0.2f, -0.1f, 0}, {0.05f, -0.025f, 0}},     {"just inside", {0.32f, 0, 0}, {0.08f, 0, 0}},
        {"diagonal, capped", {3, 4, 0}, {0.048f, 0.064f, 0}}, {"far off", {1000, 0, 0}, {0.08f, 0, 0}},
        {"very far off", {0, -1e30f, 0}, {0, -0.08f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        object(world(), "Tools/Comb").transform().setPosition(Vec3{1, 2, 0} + c.comb);
        w.frames(1);
        expectNear(at("Face/Left"), Vec3{1, 2, 0} + c.offset);
        EXPECT_LE((at("Face/Left") - Vec3{1, 2, 0}).length(), 0.08f + 1e-6f);
    }
}

TEST_F(Eyes, OneAssignmentTurnsEveryEyeAndAGoneTargetFreezesThem) {
    EyeBallTesting::target = world().findByPath("Tools/Razor");
    w.frames(1);
    // Both eyes are far from the razor: each moves by the limit along its own line to it.
    const Vec3 razor{-3, -2, 0};
    for (const auto& [eye, rest] : {std::pair{"Face/Left", Vec3{1, 2, 0}}, std::pair{"Face/Right", Vec3{2, 2, 0}}}) {
        SCOPED_TRACE(eye);
        const Vec3 towards = razor - rest;
        expectNear(at(eye), rest + towards * (0.08f / towards.length()));
    }
    const Vec3 left = at("Face/Left");
    object(world(), "Tools/Razor").destroy();
    w.frames(1);
    EXPECT_EQ(EyeBallTesting::target.get(), nullptr);
    w.frames(3);
    EXPECT_EQ(at("Face/Left"), left);
}

TEST_F(Eyes, ReEnablingTakesTheRestPointAnew) {
    object(world(), "Tools/Comb").transform().setPosition({5, 2, 0});
    w.frames(1);
    auto* eye = object(world(), "Face/Left").getComponent<EyeBallTesting>();
    EXPECT_EQ(eye->mousePos, (Vec3{5, 2, 0}));
    eye->setEnabled(false);
    eye->setEnabled(true);
    expectNear(eye->referencePoint, {1.08f, 2, 0});
    expectNear(eye->center, {1.08f, 2, 0});
}

}  // namespace
