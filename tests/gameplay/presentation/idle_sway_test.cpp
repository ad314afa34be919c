// A resting picture that swings by itself, also on a paused screen.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "gameplay/gameplay_test_support.h"
#include "support/test_world.h"

namespace {

TEST(IdleSway, SwingsAboutItsRestOnRealTimeAndGoesBackWhenDisabled) {
    testing_support::TestWorld w(gameplay_test::registerTypes);
    ASSERT_EQ(w.loadText(R"({"objects": [{"name": "Title", "position": [1, 2], "scale": 2, "components": [
        {"type": "IdleSway", "offset": [0, 0.5, 0], "pulse": 0.1, "rock": 10, "period": 2.0}]}]})"),
              "");
    engine::GameObject* title = w.world->findByPath("Title");
    ASSERT_TRUE(title);
    engine::Transform& t = title->transform();
    // A paused screen: game time stands still, the swing goes on. A quarter period in, it is at its top.
    w.world->setTimeScale(0.0f);
    w.world->frame(0.5);
    EXPECT_NEAR(t.localPosition().x, 1.0f, 1e-4);
    EXPECT_NEAR(t.localPosition().y, 2.5f, 1e-3);
    EXPECT_NEAR(t.localScale().x, 2.2f, 1e-3);
    EXPECT_NEAR(t.localEulerAngles().z, 10.0f, 1e-2);
    w.world->frame(1.0);  // three quarters: the bottom
    EXPECT_NEAR(t.localPosition().y, 1.5f, 1e-3);
    EXPECT_NEAR(t.localScale().y, 1.8f, 1e-3);

    title->setActive(false);
    EXPECT_NEAR(t.localPosition().y, 2.0f, 1e-4);
    EXPECT_NEAR(t.localScale().x, 2.0f, 1e-4);
    EXPECT_NEAR(t.localEulerAngles().z, 0.0f, 1e-4);
}

}  // namespace
