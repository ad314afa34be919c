// Scale tweens from code: delays, eases, per-target pause and kill, and targets that vanish.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "support/test_world.h"

namespace {

// Gives each test a world of its own, so tweens left by one test cannot reach the next. Objects
// start at scale zero, so with an end of 1 the x scale reads directly as the eased progress.
class ScaleTweens : public ::testing::Test {
protected:
    engine::Tweens& tweens() { return w.world->system<engine::Tweens>(); }
    engine::GameObject& make(const std::string& name) {
        engine::GameObject& o = w.world->createObject(name);
        o.transform().setLocalScale({0, 0, 0});
        return o;
    }
    // Reads x alone; the tweens here use the same end on all three axes.
    static float sx(const engine::GameObject& o) { return o.transform().localScale().x; }
    testing_support::TestWorld w;
};

TEST_F(ScaleTweens, StaggeredDelaysReachTheirEndsOnTheRightFrames) {
    // Two objects of a staggered scale-in: 0.5 s each, after 0.2 s and 0.3 s.
    engine::GameObject& a = make("A");
    engine::GameObject& b = make("B");
    tweens().scale(a, {1, 1, 1}, 0.5f).delay(0.2f);
    tweens().scale(b, {1, 1, 1}, 0.5f).delay(0.3f);
    const struct {
        int frame;
        float a, b;
    } checkpoints[] = {
        {12, 0.0f, 0.0f},                    // 0.2 s: A starts
        {18, 0.2f, 0.0f},                    // 0.3 s: B starts
        {41, 29.0f / 30.0f, 23.0f / 30.0f},  // one frame before A's end
        {42, 1.0f, 0.8f},                    // 0.7 s: A done
        {47, 1.0f, 29.0f / 30.0f},
        {48, 1.0f, 1.0f},  // 0.8 s: B done
    };
    int done = 0;
    for (const auto& c : checkpoints) {
        // frames() advances by a count, so the step is the difference between checkpoints: from 18
        // to 41 it runs 23 frames. At frame 41 A has run 41 - 12 = 29 of its 30 frames and B 41 -
        // 18 = 23.
        w.frames(c.frame - done);
        done = c.frame;
        SCOPED_TRACE(c.frame);
        EXPECT_NEAR(sx(a), c.a, 1e-4f);
        EXPECT_NEAR(sx(b), c.b, 1e-4f);
        // A tween whose value is still 0 at the end of its delay already counts as tweening; it
        // stops counting on the frame that reaches the end.
        EXPECT_EQ(tweens().isTweening(a), c.a < 1.0f);
    }
    // Exact comparison: the last update must land on the end value itself, without rounding left
    // over from the steps.
    EXPECT_EQ(b.transform().localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(ScaleTweens, EasesKeepTheirEndsAndShapeTheMiddle) {
    const struct {
        engine::Ease ease;
        float atHalf;
    } cases[] = {
        {engine::Ease::Linear, 0.5f},    {engine::Ease::InQuad, 0.25f},    {engine::Ease::OutQuad, 0.75f},
        {engine::Ease::InCubic, 0.125f}, {engine::Ease::OutCubic, 0.875f},
    };
    for (const auto& c : cases) {
        engine::GameObject& o = make("O");
        tweens().scale(o, {2, 2, 2}, 1.0f).ease(c.ease);
        // 30 frames are half of the 1 s duration. With an end of 2, InQuad gives 2 x 0.25 = 0.5
        // here.
        w.frames(30);
        EXPECT_NEAR(sx(o), 2.0f * c.atHalf, 1e-3f)
            << engine::EnumTraits<engine::Ease>::values[static_cast<int>(c.ease)].first;
        w.frames(30);
        EXPECT_FLOAT_EQ(sx(o), 2.0f);
    }
    // Back-out overshoots the end before settling on it.
    engine::GameObject& o = make("Back");
    tweens().scale(o, {1, 1, 1}, 1.0f).ease(engine::Ease::OutBack);
    float peak = 0.0f;
    // Sampled on every frame, because the overshoot lies between the start and the end and a check
    // at 60 frames alone would miss it.
    for (int i = 0; i < 60; ++i) {
        w.frames(1);
        peak = std::max(peak, sx(o));
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_FLOAT_EQ(sx(o), 1.0f);
}

TEST_F(ScaleTweens, DurationZeroSnapsOnTheNextUpdate) {
    engine::GameObject& o = make("O");
    bool completed = false;
    tweens().scale(o, {3, 3, 3}, 0.0f).onComplete([&] { completed = true; });
    // The call only registers the tween; the scale changes in the next update, even with no
    // duration to wait for.
    EXPECT_FLOAT_EQ(sx(o), 0.0f);
    w.frames(1);
    EXPECT_FLOAT_EQ(sx(o), 3.0f);
    EXPECT_TRUE(completed);
}

TEST_F(ScaleTweens, PauseAndKillActOnOneTargetOnly) {
    engine::GameObject& a = make("A");
    engine::GameObject& b = make("B");
    tweens().scale(a, {1, 1, 1}, 1.0f);
    const engine::TweenHandle hb = tweens().scale(b, {1, 1, 1}, 1.0f);
    w.frames(15);
    // After 15 of 60 frames both stand at 0.25. A paused tween keeps its progress but no longer
    // counts as tweening.
    tweens().pauseAll(a);
    EXPECT_FALSE(tweens().isTweening(a));
    EXPECT_TRUE(tweens().isTweening(b));
    w.frames(15);
    EXPECT_NEAR(sx(a), 0.25f, 1e-4f);
    EXPECT_NEAR(sx(b), 0.5f, 1e-4f);

    // Killing leaves the scale where it was, at 0.5, instead of jumping to the end, and the handle
    // taken earlier reports it as dead.
    tweens().kill(b);
    EXPECT_FALSE(hb.alive());
    w.frames(60);
    EXPECT_NEAR(sx(b), 0.5f, 1e-4f);
    EXPECT_NEAR(sx(a), 0.25f, 1e-4f);

    tweens().resumeAll(a);
    // The 45 frames left of 60 are enough only if the pause kept the first 15.
    w.frames(45);
    EXPECT_FLOAT_EQ(sx(a), 1.0f);
}

TEST_F(ScaleTweens, GameTimeStopsAtTimeScaleZeroUnscaledDoesNot) {
    engine::GameObject& game = make("Game");
    engine::GameObject& real = make("Real");
    tweens().scale(game, {1, 1, 1}, 0.5f);
    tweens().scale(real, {1, 1, 1}, 0.5f).unscaled();
    // Set after both tweens were created, so the time scale has to be applied while they run, not
    // when they are made.
    w.world->setTimeScale(0.0f);
    w.frames(30);
    EXPECT_FLOAT_EQ(sx(game), 0.0f);
    EXPECT_FLOAT_EQ(sx(real), 1.0f);
}

TEST_F(ScaleTweens, ADestroyedTargetEndsItsTweenSilently) {
    engine::GameObject& o = make("Doomed");
    bool completed = false;
    tweens().scale(o, {1, 1, 1}, 0.5f).onComplete([&] { completed = true; });
    w.frames(5);
    o.destroy();
    // Well past the 0.5 s duration, so a tween that had outlived its target would have called
    // onComplete by now.
    w.frames(60);
    EXPECT_EQ(tweens().count(), 0u);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(w.console.lines().empty());
}

}  // namespace
