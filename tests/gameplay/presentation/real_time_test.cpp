// The clock that ignores the time scale.

#include <gtest/gtest.h>

#include <memory>

#include "gameplay/gameplay_test_support.h"
#include "gameplay/presentation/real_time.h"
#include "support/test_world.h"

namespace {

using gameplay::RealTime;

TEST(RealTimeClock, RunsOnUnscaledTimeAndForgetsAWorldThatIsGone) {
    auto w = std::make_unique<testing_support::TestWorld>(gameplay_test::registerTypes);
    ASSERT_EQ(w->loadText(R"({"objects": [{"name": "Clock", "components": [{"type": "RealTime"}]}]})"), "");
    w->runFor(0.5);
    w->world->setTimeScale(0.0f);
    w->world->frame(0.25);
    EXPECT_DOUBLE_EQ(RealTime::time(), w->world->time().unscaledTime);
    EXPECT_NEAR(RealTime::time(), 0.75, 1e-9);
    EXPECT_FLOAT_EQ(RealTime::deltaTime(), 0.25f);
    EXPECT_EQ(w->world->time().deltaTime, 0.0f);

    // The clock belongs to the world, not to the object: it keeps reading once the object is gone.
    w->world->findByPath("Clock")->destroy();
    w->frames(1);
    EXPECT_NEAR(RealTime::time(), 0.75 + 1.0 / 60.0, 1e-9);

    w.reset();
    EXPECT_EQ(RealTime::time(), 0.0);
    EXPECT_EQ(RealTime::deltaTime(), 0.0f);
}

}  // namespace
