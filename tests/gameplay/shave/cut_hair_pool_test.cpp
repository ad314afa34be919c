// The cut-hair pool: its bits are ready, hidden, from its first frame (only the first of them read
// from the template, the rest copies of it), and a bit shown for a hair sits where the template
// would sit as the hair's child, whether it was ready, shown before or made in play.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "gameplay/shave/cut_hair_fall.h"
#include "gameplay/shave/cut_hair_pool.h"
#include "gameplay/shave/shave_test_support.h"

namespace {

constexpr const char* kScene = R"({"templates": {
    "Bit": {"name": "Bit", "position": [0.1, -0.2], "rotation": [0, 0, 10], "scale": 0.5, "components": [
      {"type": "Image", "size": [0.24, 0.24], "raycastTarget": false},
      {"type": "CutHairFall", "gravityScale": 0.6, "seconds": 0.5}]}},
  "objects": [
  {"name": "Beard", "position": [0.3, 0.2], "rotation": [0, 0, 20], "scale": 1.5,
   "components": [{"type": "CutHairPool", "Template": "Bit", "Prepare": 3}],
   "children": [
    {"name": "Hair", "position": [0.7, 0.4], "rotation": [0, 0, -35], "scale": [1.2, 0.8]}]}]})";

TEST(CutHairPool, BitsAreReadyBeforePlayAndShowWhereTheTemplateWouldSit) {
    testing_support::TestWorld w(shave_test::registerTypes);
    ASSERT_EQ(w.loadText(kScene), "");
    w.frames(1);
    engine::GameObject& beard = *w.world->findByPath("Beard");
    engine::GameObject& hair = *w.world->findByPath("Beard/Hair");
    auto& pool = *beard.getComponent<gameplay::CutHairPool>();
    ASSERT_EQ(pool.size(), 3u);
    ASSERT_EQ(beard.childCount(), 4u);
    for (size_t i = 1; i < 4; ++i) {
        const engine::GameObject& bit = *beard.child(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(bit.name(), "Bit");
        EXPECT_FALSE(bit.activeSelf());
        EXPECT_EQ(bit.getComponent<engine::Image>()->size(), (engine::Vec2{0.24f, 0.24f}));
        EXPECT_FALSE(bit.getComponent<engine::Image>()->raycastTarget);
        EXPECT_FLOAT_EQ(bit.getComponent<gameplay::CutHairFall>()->gravityScale, 0.6f);
        EXPECT_EQ(bit.transform().localPosition(), (engine::Vec3{0.1f, -0.2f, 0.0f}));
    }

    // Where the template itself sits under the hair.
    engine::GameObject* fresh = engine::instantiate(*w.world, pool.Template, &hair);
    ASSERT_NE(fresh, nullptr);
    const engine::Vec3 expected = fresh->transform().position();
    fresh->destroy();
    w.frames(1);

    // Three ready, one more made in play; then one of them shown again once its fall is done.
    for (int shown = 0; shown < 5; ++shown) {
        SCOPED_TRACE(shown);
        if (shown == 4) w.runFor(1.0);
        engine::GameObject* bit = gameplay::CutHairPool::showFor(pool.Template, hair);
        ASSERT_NE(bit, nullptr);
        EXPECT_TRUE(bit->activeInHierarchy());
        EXPECT_EQ(bit->parent(), &beard);
        const engine::Vec3 at = bit->transform().position();
        EXPECT_NEAR(at.x, expected.x, 1e-5f);
        EXPECT_NEAR(at.y, expected.y, 1e-5f);
        EXPECT_EQ(bit->getComponent<engine::Image>()->size(), (engine::Vec2{0.24f, 0.24f}));
    }
    EXPECT_EQ(pool.size(), 4u);
}

}  // namespace
