// The staggered scale-in: delays per active entry, inactive entries skipped, skipping to the end,
// and tweens frozen when the component goes.

#include <gtest/gtest.h>

#include <string>

#include "engine/tween/tweens.h"
#include "gameplay/gameplay_test_support.h"
#include "gameplay/presentation/assign_multiple_scale_on_start.h"
#include "support/test_world.h"

namespace {

using engine::Vec3;
using gameplay::AssignMultipleScaleOnStart;
using gameplay_test::object;

// A, B (inactive) and C scale in over 0.5 s, the first after 0.2 s, each next 0.1 s later. The
// panel is inactive in the file and shown by the test, as a scene shows a panel.
constexpr const char* kScene = R"({"objects": [
    {"name": "Panel", "active": false, "components": [{"type": "AssignMultipleScaleOnStart",
        "ObjToScale": ["Panel/A", "Panel/B", "Panel/C"], "speed": 0.5, "OnEnableBool": true,
        "initialDelay": 0.2, "DelayFactor": 0.1, "ScaleEnd": [2, 2, 1]}],
     "children": [{"name": "A"}, {"name": "B", "active": false, "scale": 0.5}, {"name": "C"}]}]})";

class ScaleIn : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(w.loadText(kScene), "");
        object(world(), "Panel").setActive(true);
    }
    engine::World& world() { return *w.world; }
    float sx(const char* name) { return object(world(), std::string("Panel/") + name).transform().localScale().x; }
    AssignMultipleScaleOnStart& scaler() {
        return *object(world(), "Panel").getComponent<AssignMultipleScaleOnStart>();
    }
    testing_support::TestWorld w{gameplay_test::registerTypes};
};

TEST_F(ScaleIn, ActiveEntriesStartInTurnAndInactiveOnesTakeNoTurn) {
    // Frames of 1/60 s: A moves from frame 13 (after 0.2 s), C from frame 19 (after 0.3 s).
    const struct {
        int frame;
        float a, c;
    } checkpoints[] = {
        {12, 0.0f, 0.0f}, {13, 2.0f / 30.0f, 0.0f}, {18, 0.4f, 0.0f}, {19, 7.0f / 15.0f, 2.0f / 30.0f},
        {42, 2.0f, 1.6f}, {48, 2.0f, 2.0f},
    };
    int done = 0;
    for (const auto& c : checkpoints) {
        w.frames(c.frame - done);
        done = c.frame;
        SCOPED_TRACE(c.frame);
        EXPECT_NEAR(sx("A"), c.a, 1e-4f);
        EXPECT_NEAR(sx("C"), c.c, 1e-4f);
        EXPECT_EQ(object(world(), "Panel/B").transform().localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
    }
    EXPECT_EQ(object(world(), "Panel/C").transform().localScale(), (Vec3{2, 2, 1}));
}

TEST_F(ScaleIn, SkipAnimationLeavesEveryActiveEntryAtTheEnd) {
    w.frames(20);
    ASSERT_GT(sx("A"), 0.0f);
    ASSERT_LT(sx("A"), 2.0f);
    ASSERT_TRUE(scaler().call("SkipAnimation"));
    w.frames(1);
    EXPECT_EQ(object(world(), "Panel/A").transform().localScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(object(world(), "Panel/C").transform().localScale(), (Vec3{2, 2, 1}));
    // The interrupted tweens stay stopped and do not pull the entries back.
    w.frames(60);
    EXPECT_EQ(object(world(), "Panel/A").transform().localScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(object(world(), "Panel/C").transform().localScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(object(world(), "Panel/B").transform().localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
}

TEST_F(ScaleIn, DestroyingTheComponentFreezesTheEntriesWhereTheyStand) {
    w.frames(20);
    scaler().destroy();
    w.frames(1);  // destroyed at the end of this frame
    const float a = sx("A"), c = sx("C");
    ASSERT_LT(a, 2.0f);
    w.frames(60);
    EXPECT_EQ(sx("A"), a);
    EXPECT_EQ(sx("C"), c);
    EXPECT_FALSE(world().system<engine::Tweens>().isTweening(object(world(), "Panel/A")));
}

TEST(ScaleInByName, WithoutOnEnableBoolItWaitsUntilAssignScalesIsCalled) {
    testing_support::TestWorld w{gameplay_test::registerTypes};
    ASSERT_EQ(w.loadText(R"({"objects": [{"name": "Panel", "components": [{"type": "AssignMultipleScaleOnStart",
        "ObjToScale": ["Panel/A", null], "speed": 0.5}], "children": [{"name": "A", "scale": 3}]}]})"),
              "");
    w.frames(60);
    engine::GameObject& a = object(*w.world, "Panel/A");
    EXPECT_EQ(a.transform().localScale(), (Vec3{3, 3, 3}));
    auto& scaler = *object(*w.world, "Panel").getComponent<AssignMultipleScaleOnStart>();
    ASSERT_TRUE(scaler.call("AssignScales"));
    EXPECT_EQ(a.transform().localScale(), (Vec3{0, 0, 0})) << "set to ScaleStart at once";
    w.frames(30);
    EXPECT_EQ(a.transform().localScale(), (Vec3{1, 1, 1}));
}

}  // namespace
