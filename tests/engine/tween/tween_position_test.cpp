// The UI position tween: reset and play forward, several on one object, real time by default.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/tween/tween_position.h"
#include "support/probe.h"
#include "support/test_world.h"

using testing_support::Probe;

namespace {

// Loads one panel with two disabled position tweens and a listener whose Probe logs their
// onFinished calls. The argument, 1 or 2, tells which tween finished. Tests move time on by whole
// frames of 1/60 s and read the panel's local position.
class PositionTweens : public ::testing::Test {
protected:
    void SetUp() override {
        Probe::journal().clear();
        // The panel's first tween slides it in from below; its second slides it out to the right.
        ASSERT_EQ(w.loadText(R"({"objects": [
            {"name": "Listener", "components": [{"type": "Probe", "label": "l"}]},
            {"name": "Panel", "position": [0, -10, 0], "components": [
                {"type": "TweenPosition", "enabled": false, "from": [0, -10, 0], "to": [0, 0, 0], "duration": 0.5,
                 "onFinished": [{"target": "Listener", "component": "Probe", "method": "PingInt", "arg": 1}]},
                {"type": "TweenPosition", "enabled": false, "from": [0, 0, 0], "to": [20, 0, 0], "duration": 1,
                 "delay": 0.25, "ignoreTimeScale": false,
                 "onFinished": [{"target": "Listener", "component": "Probe", "method": "PingInt", "arg": 2}]}]}]})"),
                  "");
        panel = w.world->findByPath("Panel");
    }
    /// The onFinished calls heard so far.
    static std::vector<std::string> finishes() {
        // The prefix keeps the listener's PingInt calls and leaves out its other journal entries,
        // such as lifecycle hooks.
        std::vector<std::string> out;
        for (const std::string& e : Probe::journal())
            if (e.starts_with("l.PingInt")) out.push_back(e);
        return out;
    }
    float x() const { return panel->transform().localPosition().x; }
    float y() const { return panel->transform().localPosition().y; }

    testing_support::TestWorld w{testing_support::registerProbe};
    engine::GameObject* panel = nullptr;
};

TEST_F(PositionTweens, ResetAndPlayForwardMovesFromTheStartAndFinishesOnce) {
    engine::TweenPosition* open = engine::tweenAt(*panel, 0);
    ASSERT_NE(open, nullptr);
    panel->transform().setLocalPosition({0, -3, 0});  // wherever it was left
    // The reset puts the panel at "from" immediately, without waiting for a frame, whatever
    // position it had.
    open->resetToBeginning();
    EXPECT_EQ(panel->transform().localPosition(), (engine::Vec3{0, -10, 0}));
    open->playForward();
    // The 0.5 s duration is 30 frames, so y is -10 + 10 * frames / 30: 6 frames give -8 and 29
    // give -1/3. The entry at 90 shows that the panel stays put after the end.
    const struct {
        int frames;  // cumulative, 1/60 s each
        float y;
    } checkpoints[] = {{6, -8.0f}, {15, -5.0f}, {29, -10.0f / 30.0f}, {30, 0.0f}, {90, 0.0f}};
    int done = 0;
    for (const auto& c : checkpoints) {
        // Checkpoints are cumulative, so only the difference is run: 6, 9, 14, 1 and then 60
        // frames.
        w.frames(c.frames - done);
        done = c.frames;
        EXPECT_NEAR(y(), c.y, 1e-4f) << "after " << c.frames << " frames";
    }
    // A tween disables itself on finishing, and the 60 extra frames must not call onFinished
    // again.
    EXPECT_FALSE(open->enabled());
    EXPECT_EQ(finishes(), std::vector<std::string>{"l.PingInt(1)"});
}

TEST_F(PositionTweens, PlayForwardContinuesFromWhereItStandsAndReverseGoesBack) {
    engine::TweenPosition* open = engine::tweenAt(*panel, 0);
    open->resetToBeginning();
    open->playForward();
    w.frames(15);  // halfway
    open->playReverse();
    // Six frames back from 15 leave the tween at 9 of 30, or 0.3, where y is -10 + 3 = -7.
    w.frames(6);
    EXPECT_NEAR(y(), -7.0f, 1e-4f);
    open->playForward();  // not reset: goes on from 0.3
    // The remaining 0.7 takes exactly 21 frames. The reverse run stopped short of the start, so
    // one finish is expected.
    w.frames(21);
    EXPECT_NEAR(y(), 0.0f, 1e-4f);
    EXPECT_EQ(finishes(), std::vector<std::string>{"l.PingInt(1)"});
}

TEST_F(PositionTweens, TweensOnOneObjectAreAddressedByIndex) {
    EXPECT_EQ(panel->getComponents<engine::TweenPosition>().size(), 2u);
    engine::TweenPosition* out = engine::tweenAt(*panel, 1);
    ASSERT_NE(out, nullptr);
    EXPECT_FLOAT_EQ(out->to.x, 20.0f);
    // An index past the end gives null and a console message stating how many tweens there are.
    EXPECT_EQ(engine::tweenAt(*panel, 2), nullptr);
    EXPECT_TRUE(w.console.has("object 'Panel' has no TweenPosition at index 2 (it has 2)"));

    out->resetToBeginning();
    out->playForward();
    w.frames(15);  // still inside its 0.25 s delay
    EXPECT_FLOAT_EQ(x(), 0.0f);
    // 45 frames are 0.75 s in all; less the delay, that is half of the 1 s duration, so x is half
    // of 20.
    w.frames(30);  // 0.5 s after the delay
    EXPECT_NEAR(x(), 10.0f, 1e-3f);
    // Playing the second tween must not start the first one on the same object.
    EXPECT_FALSE(engine::tweenAt(*panel, 0)->enabled());
}

TEST_F(PositionTweens, RealTimeTweensRunWhileTheGameIsPausedGameTimeOnesWait) {
    w.world->setTimeScale(0.0f);
    engine::TweenPosition* open = engine::tweenAt(*panel, 0);
    engine::TweenPosition* out = engine::tweenAt(*panel, 1);
    open->resetToBeginning();
    open->playForward();
    w.frames(30);
    EXPECT_NEAR(y(), 0.0f, 1e-4f);
    out->playForward();
    // Two real seconds would cover the whole 1.25 s of delay and duration, so x staying at 0 shows
    // that paused time does not count.
    w.frames(120);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_TRUE(out->enabled());
    w.world->setTimeScale(1.0f);
    // 75 frames are 1.25 s, exactly the delay plus the duration, so the delay too runs on game
    // time.
    w.frames(75);
    EXPECT_NEAR(x(), 20.0f, 1e-4f);
}

TEST_F(PositionTweens, APanelActivatedAfterPlayForwardStartsThen) {
    engine::TweenPosition* open = engine::tweenAt(*panel, 0);
    panel->setActive(false);
    open->resetToBeginning();
    open->playForward();
    // These frames would complete the tween on an active panel. The reset still took effect while
    // it was inactive, but playing did not advance.
    w.frames(30);
    EXPECT_FLOAT_EQ(y(), -10.0f);
    panel->setActive(true);
    // Halfway after 15 frames means the tween counts from activation; had the inactive time
    // counted, y would already be 0.
    w.frames(15);
    EXPECT_NEAR(y(), -5.0f, 1e-4f);
}

}  // namespace
