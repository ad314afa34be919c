// Frame animation: the order of frames in both directions with and without looping, Play, Pause
// and ResetToBeginning, the clock it runs on, and what it draws on.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "gameplay/animation/sprite_animation.h"
#include "gameplay/gameplay_test_support.h"
#include "support/test_world.h"

namespace {

using gameplay::SpriteAnimation;
using gameplay_test::object;
using Frames = std::vector<std::string>;

// `fields` is pasted right after the frames array, so it must be empty or begin with a comma, as
// in `, "loop": false`. `drawOn` is the whole component that the frames are drawn on.
std::string scene(const std::string& fields, const std::string& drawOn = R"({"type": "SpriteRenderer"})") {
    return R"({"objects": [{"name": "Lips", "components": [)" + drawOn +
           R"(, {"type": "SpriteAnimation", "frames": ["f0", "f1", "f2", "f3"])" + fields + "}]}]}";
}

class FrameAnimation : public ::testing::Test {
protected:
    // Replaces the whole world, so a test can load several scenes in turn, but references taken
    // from the previous one are dead afterwards. The sprites are added before the scene that names
    // them; "lips" is the one outside the animation. A failed assertion here leaves load() but not
    // the calling test.
    void load(const std::string& text) {
        w = std::make_unique<testing_support::TestWorld>(gameplay_test::registerTypes);
        auto& assets = w->world->system<engine::Assets>();
        for (const char* name : {"f0", "f1", "f2", "f3", "lips"}) assets.addSprite({name, "", {64, 32}, 100});
        ASSERT_EQ(w->loadText(text), "");
    }
    engine::World& world() { return *w->world; }
    // Looked up afresh on each call, which keeps it valid after another load().
    SpriteAnimation& anim() { return *object(world(), "Lips").getComponent<SpriteAnimation>(); }
    // Needs a SpriteRenderer or an Image on Lips; with both, the SpriteRenderer's sprite is the
    // one reported.
    std::string shown() {
        if (auto* r = object(world(), "Lips").getComponent<engine::SpriteRenderer>()) return r->sprite.name();
        return object(world(), "Lips").getComponent<engine::Image>()->sprite.name();
    }
    /// The sprites shown over `frames` frames, each change once.
    Frames watch(int frames) {
        Frames seen;
        for (int i = 0; i < frames; ++i) {
            w->frames(1);
            // Looks after each frame and records a sprite when it differs from the last one, so a
            // single entry means that nothing changed. The sprite shown before the first frame is
            // not recorded.
            if (seen.empty() || seen.back() != shown()) seen.push_back(shown());
        }
        return seen;
    }

    std::unique_ptr<testing_support::TestWorld> w;
};

TEST_F(FrameAnimation, StepsThroughTheFramesInTheDirectionOfTheFramerate) {
    // 20 frames per second at 60 Hz: a step every 3 or 4 frames, so 40 frames hold 9 steps or more.
    const struct {
        const char* what;
        std::string fields;
        Frames seen;
        bool playingAfter;
    } cases[] = {
        {"forward, looping", "", {"f0", "f1", "f2", "f3", "f0", "f1", "f2", "f3", "f0"}, true},
        {"backward, looping", R"(, "framerate": -20)", {"f0", "f3", "f2", "f1", "f0", "f3", "f2", "f1", "f0"}, true},
        {"forward, once", R"(, "loop": false)", {"f0", "f1", "f2", "f3"}, false},
        {"backward, once from the end",
         R"(, "loop": false, "framerate": -20, "mIndex": 3)",
         {"f3", "f2", "f1", "f0"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        load(scene(c.fields));
        Frames seen = watch(40);
        // A looping run may get further than the listed sprites, so the surplus is cut. A run that
        // should have stopped is not cut, and a sprite too many fails it.
        if (seen.size() > c.seen.size() && c.playingAfter) seen.resize(c.seen.size());
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(anim().isPlaying(), c.playingAfter);
    }
}

TEST_F(FrameAnimation, PlayRestartsAFinishedOneShotButResumesAPausedOne) {
    load(scene(R"(, "loop": false)"));
    watch(40);
    ASSERT_FALSE(anim().isPlaying());
    EXPECT_EQ(shown(), "f3") << "the last frame stays";
    // The finished animation goes back to f0 within the call, before another frame has run.
    anim().Play();
    EXPECT_EQ(shown(), "f0");
    EXPECT_EQ(watch(40), (Frames{"f0", "f1", "f2", "f3"}));

    load(scene(R"(, "loop": false)"));
    // At 3 or 4 frames a step, five frames hold exactly one step, which leaves it on f1 in
    // mid-run.
    watch(5);
    ASSERT_EQ(shown(), "f1");
    anim().Pause();
    EXPECT_EQ(watch(20), (Frames{"f1"})) << "paused";
    // Called by name this time, which also covers the binding of Play. It goes on from f1 and not
    // from f0.
    ASSERT_TRUE(anim().call("Play"));
    EXPECT_EQ(watch(20), (Frames{"f1", "f2", "f3"}));
}

TEST_F(FrameAnimation, ResetToBeginningDrawsTheFirstFrameOfItsDirectionWithoutPlaying) {
    load(scene(R"(, "framerate": -20)"));
    w->frames(1);
    anim().Pause();
    anim().ResetToBeginning();
    // With a negative framerate the frames run downwards, so the beginning is the last index, 3 of
    // 0 to 3.
    EXPECT_EQ(anim().mIndex, 3);
    EXPECT_EQ(shown(), "f3");
    EXPECT_FALSE(anim().isPlaying());
    // A sprite put in meanwhile is replaced by the reset; playing again starts from there.
    object(world(), "Lips").getComponent<engine::SpriteRenderer>()->sprite =
        world().system<engine::Assets>().sprite("lips");
    anim().ResetToBeginning();
    anim().Play();
    EXPECT_EQ(shown(), "f3");
    EXPECT_TRUE(anim().isPlaying());
}

TEST_F(FrameAnimation, RealTimeKeepsAnimatingWhileTheGameIsPausedGameTimeDoesNot) {
    for (const bool ignore : {true, false}) {
        SCOPED_TRACE(ignore);
        load(scene(std::string(R"(, "ignoreTimeScale": )") + (ignore ? "true" : "false")));
        world().setTimeScale(0.0f);
        // In real time the sprite changes four times in 20 frames, which makes five entries; in
        // game time, at scale 0, it stays the same and gives one.
        EXPECT_EQ(watch(20).size(), ignore ? 5u : 1u);
    }
}

TEST_F(FrameAnimation, DrawsOnAnImageWithoutASpriteRendererAndStopsWithNothingToDrawOn) {
    // An Image takes the SpriteRenderer's place, so shown() reads its second branch.
    load(scene("", R"({"type": "Image"})"));
    EXPECT_EQ(watch(10), (Frames{"f0", "f1", "f2"}));

    load(R"({"objects": [{"name": "Lips", "components": [{"type": "SpriteAnimation", "frames": ["f0"]}]}]})");
    // One frame has to run before the animation is seen to have stopped for want of something to
    // draw on.
    w->frames(1);
    EXPECT_FALSE(anim().isPlaying());

    load(R"({"objects": [{"name": "Lips", "components": [{"type": "SpriteRenderer"}, {"type": "SpriteAnimation"}]}]})");
    anim().ResetToBeginning();  // no frames: nothing to reset to, and no crash
    w->frames(2);
    EXPECT_FALSE(anim().isPlaying()) << "no frames";
    anim().Play();
    EXPECT_FALSE(anim().isPlaying()) << "Play does nothing without frames";
}

TEST_F(FrameAnimation, AnIndexOutsideTheFramesDrawsNothingUntilItStepsBackIn) {
    load(scene(R"(, "mIndex": 9)"));
    // Index 9 is past the four frames, so the renderer keeps its empty sprite. The next step gives
    // 10, and 10 modulo 4 is 2.
    w->frames(1);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(watch(4), (Frames{"", "f2"})) << "9 + 1 wraps to 2";
}

}  // namespace
