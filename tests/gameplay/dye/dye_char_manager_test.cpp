// The dye level's steps after the brush: the shower's two zones and their flags, lather and rinse
// ticks, the dryer, the boy's celebration and the girl's streaks with the second dryer. The tools'
// tips are moved into and out of the zones, so every step follows real trigger notifications.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/tween/tween_position.h"
#include "gameplay/dye/dye_test_support.h"
#include "gameplay/dye/dyeing_brush.h"
#include "gameplay/face/eye_ball_testing.h"
#include "gameplay/tools/ui_drag_object.h"

namespace {

using gameplay::UIDragObject;

// These points match the zones in the support scene. Zone 0 spans x from 9.5 to 10.5 and zone 1
// from 11.5 to 12.5, so a tip 0.2 wide cannot touch both. kAway lies outside the zones, locks and
// streaks.
constexpr engine::Vec2 kShowerRight{10, 0}, kShowerLeft{12, 0}, kDryRight{10, -6}, kAway{5, -3};

// The helpers build on one another: start() first, then showerDone(), then dryingDone(). Each
// leaves the level where the next expects it, and the marker counts they assert hold in that order
// alone.
class DyeSteps : public ::testing::Test {
protected:
    void start(bool boy = false, int locks = 3) {
        level = std::make_unique<dye_test::DyeLevel>(locks, boy);
        ASSERT_EQ(level->error, "");
        level->dyeAll(locks);
        ASSERT_EQ(level->markers(), 1);
        // markers() counts onEnable calls, and an object that is already active gets none. Hiding
        // the marker lets the next step's showing be counted.
        level->hideMarker();
    }
    dye_test::DyeLevel& l() { return *level; }
    gameplay::DyeCharManager& m() { return level->manager(); }
    // The first bubble's alpha stands for the whole lather: it rises while lathering and falls
    // while rinsing.
    float lather() { return l().image("Level/Bubbles/B0").color.a; }
    void shower(engine::Vec2 at, int frames = 2) { l().tipTo("Shower", "Head", at, frames); }
    void dryer(engine::Vec2 at, int frames = 2) { l().tipTo("Dryer", "Nozzle", at, frames); }
    // A tool can be taken when it has the drag component, its image catches the pointer and its
    // collider is on. The image and collider are read without a null check because tool() in the
    // support scene gives both to whatever it builds.
    bool draggable(const char* tool) {
        engine::GameObject& t = l().at(std::string("Level/") + tool);
        return t.getComponent<UIDragObject>() && t.getComponent<engine::Image>()->raycastTarget &&
               t.getComponent<engine::BoxCollider2D>()->enabled();
    }
    // A closed panel means no hint, whichever pictures are active. Otherwise it lists the numbers
    // of the visible cards; the limit of 12 has to match the repeat count of the pictures in the
    // scene.
    std::vector<int> hints() {
        std::vector<int> out;
        if (!l().at("Canvas/Panel").activeSelf()) return out;
        for (int i = 0; i < 12; ++i)
            if (l().at("Canvas/Pictures/P" + std::to_string(i)).activeInHierarchy()) out.push_back(i);
        return out;
    }
    /// Lather and rinse under zone 0 until the dryer takes over.
    void showerDone() {
        shower(kShowerRight);
        // The tip stays in the zone throughout, and 13 seconds must cover the 67 lather ticks and
        // the 57 rinse ticks counted in a test below.
        l().w->runFor(13.0);
        ASSERT_TRUE(draggable("Dryer"));
        shower(kAway);
        l().hideMarker();
    }
    /// The dryer in zone 0 until the hair is dried (TimeToHairDrying 2: three ticks). Markers count
    /// every showing: dyed, rinsed, dried.
    void dryingDone() {
        dryer(kDryRight);
        l().w->runFor(3.1);
        // The count of three needs showerDone() to have hidden the marker, otherwise the dried
        // hair would add no new showing.
        ASSERT_EQ(l().markers(), 3);
    }

    std::unique_ptr<dye_test::DyeLevel> level;
};

TEST_F(DyeSteps, DyeingHandsOverToTheShower) {
    start();
    EXPECT_FALSE(l().at("Level/DefaultHair").activeSelf());
    EXPECT_TRUE(l().image("Level/DyeHair").enabled());
    EXPECT_TRUE(l().at("Level/Bubbles").activeSelf());
    EXPECT_TRUE(l().at("Level/ShowerLeft").activeSelf() && l().at("Level/ShowerRight").activeSelf());
    EXPECT_FALSE(draggable("Brush"));
    EXPECT_TRUE(draggable("Shower"));
    // Comparing the whole list also catches a card left over from the brush step.
    EXPECT_EQ(hints(), std::vector<int>{8});
    EXPECT_EQ(gameplay::EyeBallTesting::target.get(), &l().at("Level/Shower"));
    EXPECT_EQ(l().image("Level/Lips").sprite.name(), "smile");
}

// The flags go through four states: entering zone 0 sets both, leaving it clears RightShower,
// entering zone 1 keeps the shower running, and leaving zone 1 clears leftShower. Both are then
// clear and the sound stops.
TEST_F(DyeSteps, ZoneZeroSetsBothFlagsSoLeavingItAloneKeepsTheShowerOn) {
    start();
    shower(kShowerRight);
    EXPECT_TRUE(m().leftShower && m().RightShower);
    EXPECT_TRUE(l().looper().isPlaying());
    EXPECT_EQ(l().looper().clip.name(), "shower");
    shower(kAway);
    EXPECT_TRUE(m().leftShower);
    EXPECT_FALSE(m().RightShower);
    EXPECT_TRUE(l().looper().isPlaying()) << "leaving zone 0 alone does not stop the shower";
    const float before = lather();
    l().w->runFor(0.5);
    EXPECT_GT(lather(), before) << "and the lather goes on rising";

    shower(kShowerLeft);
    EXPECT_EQ(l().at("Level/Shower").transform().localEulerAngles().y, 180.0f) << "mirrored on side 1";
    shower(kAway);
    EXPECT_FALSE(m().leftShower || m().RightShower);
    EXPECT_FALSE(l().looper().isPlaying()) << "leaving zone 1 with zone 0's flag clear stops it";
    EXPECT_EQ(l().at("Level/Shower").transform().localEulerAngles().y, 0.0f);
    EXPECT_FALSE(l().at("Level/Shower/Water").activeSelf());
}

// The tip goes in by zone 1 because leaving that zone stops the shower. After zone 0 one flag
// would stay set and the lather would go on rising.
TEST_F(DyeSteps, LatherStopsOutOfTheZonesAndOnceFullTheNextEntryRinses) {
    start();
    shower(kShowerLeft);
    l().w->runFor(1.0);
    shower(kAway);
    const float stopped = lather();
    EXPECT_GT(stopped, 0.05f);
    l().w->runFor(1.0);
    EXPECT_EQ(lather(), stopped) << "out of both zones nothing rises";
    shower(kShowerLeft);
    l().w->runFor(6.0);
    // GameState turns true once the lather is full, and from then on the ticks rinse instead of
    // lathering.
    EXPECT_TRUE(m().GameState);
    EXPECT_EQ(l().linesWith("LetTheGameExit"), 1);
    EXPECT_FALSE(l().at("Level/DyeHair").activeSelf());
    EXPECT_TRUE(l().image("Level/Bubbles").enabled());
    EXPECT_EQ(l().image("Level/Bubbles").sprite.name(), "wet");
    const float full = lather();
    EXPECT_LT(full, 0.66f) << "already rinsing under the same stay";

    // Out of the zones the pending rinse tick still runs once, then the rinse stands.
    shower(kAway, 1);
    l().w->runFor(1.0);
    const float paused = lather();
    // One rinse step is 0.01. The tolerance of 0.0151 accepts no step, one or two, so it does not
    // matter whether a tick also fell in the single frame in which the tip left the zone.
    EXPECT_NEAR(paused, full - 0.01f, 0.0151f);
    l().w->runFor(1.0);
    EXPECT_EQ(lather(), paused);
    shower(kShowerLeft);
    l().w->runFor(1.0);
    // One second inside the zone must take off more than five steps, which a single leftover tick
    // could not do.
    EXPECT_LT(lather(), paused - 0.05f) << "the next entry rinses";
}

TEST_F(DyeSteps, RinsingEndsAtZeroAndHandsOverToTheDryer) {
    start();
    shower(kShowerRight);
    std::vector<float> seen;
    // The limit of 840 frames ends the loop even if the dryer is never handed over; the ASSERT
    // below then reports it.
    for (int i = 0; i < 60 * 14 && !draggable("Dryer"); ++i) {
        l().w->frames(1);
        if (m().GameState) seen.push_back(lather());
    }
    ASSERT_TRUE(draggable("Dryer"));
    // Low values are skipped: the alpha goes from just above 0.1 straight to 0, so no frame may
    // show anything in between.
    for (float a : seen) EXPECT_TRUE(a == 0.0f || a > 0.1f) << a;
    EXPECT_EQ(lather(), 0.0f);
    EXPECT_EQ(l().markers(), 2) << "dyed, rinsed";
    EXPECT_FALSE(draggable("Shower"));
    EXPECT_FALSE(l().at("Level/ShowerLeft").activeSelf() || l().at("Level/ShowerRight").activeSelf());
    EXPECT_FALSE(l().at("Level/WetHair").activeSelf());
    EXPECT_FALSE(l().at("Level/Bubbles").activeSelf());
    EXPECT_TRUE(l().at("Level/HairDrying").activeSelf());
    EXPECT_FALSE(l().looper().isPlaying());
    EXPECT_EQ(hints(), std::vector<int>{3});
}

// The methods are called directly, with the tip in no zone. At 0.01 a step, 57 rinse ticks take
// off about 0.57, and the last remainder near 0.1 is dropped at once.
TEST_F(DyeSteps, LatherTakesSixtySevenTicksAndRinseFiftySeven) {
    start();
    // With both flags clear each tick runs once and schedules nothing, so ticks can be counted.
    int lathering = 0;
    // The limit of 200 keeps a lather that never fills from hanging the test, and a count of 200
    // would then fail the check.
    while (!m().GameState && lathering < 200) {
        m().LetTheGameBegin();
        ++lathering;
    }
    EXPECT_EQ(lathering, 67);
    int rinsing = 0;
    while (lather() > 0.0f && rinsing < 200) {
        m().LetTheGameEnd();
        ++rinsing;
    }
    EXPECT_EQ(rinsing, 57);
    l().w->frames(1);
    EXPECT_TRUE(draggable("Dryer"));
}

TEST_F(DyeSteps, TheBoyIsCelebratedTwoSecondsAfterDryingWithNoCap) {
    start(true);
    showerDone();
    dryer(kDryRight);
    EXPECT_TRUE(l().looper().isPlaying());
    EXPECT_EQ(l().looper().clip.name(), "dryer");
    l().w->runFor(3.1);
    EXPECT_EQ(l().markers(), 3);
    // The level's ColorId is 1 and a colour set has three styles, so the dried picture is styles[3
    // * 1], which is dry1.
    EXPECT_EQ(l().image("Level/HairDrying").sprite.name(), "dry1");
    EXPECT_FALSE(l().at("Level/Cap").activeSelf());
    EXPECT_FALSE(draggable("Dryer"));
    EXPECT_FALSE(draggable("Brush"));
    EXPECT_TRUE(hints().empty()) << "no stale dryer card at the end";
    // The two checks bracket the delay: still hidden after 1.8 seconds, shown by 2.1.
    l().w->runFor(1.8);
    EXPECT_FALSE(l().at("Celebration").activeSelf());
    l().w->runFor(0.3);
    EXPECT_TRUE(l().at("Celebration").activeSelf());
}

// The three stays add up to 4.5 seconds, longer than the 3.1 that dried the hair, so a dryer that
// still worked would show itself by a changed picture, a further marker or the sound.
TEST_F(DyeSteps, TheDriedDryerPassingTheZonesOnItsWayHomeChangesNothing) {
    start(true);
    showerDone();
    dryingDone();
    for (int i = 0; i < 3; ++i) {
        dryer(kAway);
        dryer(kDryRight);
        l().w->runFor(1.5);
    }
    EXPECT_EQ(l().image("Level/HairDrying").sprite.name(), "dry1");
    EXPECT_EQ(l().markers(), 3);
    EXPECT_FALSE(l().looper().isPlaying());
}

TEST_F(DyeSteps, TheGirlPaintsFiveStreaksThenTheSecondDryerFliesInDriesAndFliesOut) {
    start(false);
    showerDone();
    dryingDone();
    l().hideMarker();
    EXPECT_TRUE(l().at("Level/Cap").activeSelf());
    EXPECT_TRUE(draggable("Brush")) << "the brush is taken again for the streaks";
    EXPECT_FALSE(draggable("Dryer"));
    // The locks and the streaks share this one static count, which now holds the five streaks
    // instead of the three locks.
    EXPECT_EQ(*gameplay::DyeingBrush::TotalHairs, 5);
    EXPECT_EQ(gameplay::EyeBallTesting::target.get(), &l().at("Level/Cap/Look"));
    // The cap has just been switched on, and its streaks call SterkSet from their Enable event, so
    // a frame passes before the picture is read.
    l().w->frames(1);
    EXPECT_EQ(l().image("Level/Cap/Streak0").sprite.name(), "streak1") << "SterkSet gave the colour set's streak";

    // Four of the five streaks are finished first, to show that the brush stays in use until the
    // last one.
    for (int i = 0; i < 4; ++i) l().strokes({static_cast<float>(i), 2.0f}, 18);
    EXPECT_TRUE(draggable("Brush"));
    EXPECT_FALSE(l().at("Level/DryerTwo").activeSelf());
    l().strokes({4, 2}, 18);
    EXPECT_FALSE(draggable("Brush")) << "not draggable after the fifth streak";
    EXPECT_TRUE(l().at("Level/DryerTwo").activeSelf());
    EXPECT_EQ(l().markers(), 3) << "no marker for the streaks themselves";

    // The first tween of DryerTwo lasts 1.0 second and calls DryerReached at its end, which is
    // when the sound is expected.
    l().w->runFor(1.1);  // flown in
    EXPECT_TRUE(l().looper().isPlaying());
    EXPECT_EQ(l().looper().clip.name(), "dryer");
    // The second tween lasts 2.0 seconds and ends in HairDryerTwoComplete, which brings the fourth
    // marker and final1, or styles[3 * 1 + 1].
    l().w->runFor(2.0);  // dried
    EXPECT_EQ(l().markers(), 4) << "dyed, rinsed, dried, streaks dried";
    EXPECT_FALSE(l().looper().isPlaying());
    EXPECT_EQ(l().image("Level/HairDrying").sprite.name(), "final1");
    EXPECT_FALSE(l().at("Level/Cap").activeSelf());
    // The third tween has no onFinished call, so its being enabled is the sign that the dryer is
    // leaving.
    EXPECT_TRUE(engine::tweenAt(l().at("Level/DryerTwo"), 2)->enabled()) << "flying out";
    EXPECT_FALSE(l().at("Celebration").activeSelf());
    l().w->runFor(2.1);
    EXPECT_TRUE(l().at("Celebration").activeSelf());
}

}  // namespace
