// The reward panel of the level screen: coins, and the second chance with its countdown.

#include <gtest/gtest.h>

#include "core/game_play_values.h"
#include "engine/core/game_object.h"
#include "engine/input/pointer_input.h"
#include "engine/ui/text.h"
#include "screens/rewarded_video_manger.h"
#include "screens/screen_world.h"

namespace {

using screen_test::ScreenWorld;
using snipwell::GamePlayValues;

// Raises the rewarded-video panel directly or by leaving the level untouched, then follows its
// outcomes: coins, a second chance or a failed level. Panel and level meet in the process-wide
// GamePlayValues flags and the time scale, so the tests set or read those beside the visible
// panels.
constexpr const char* kPanel = "Canvas/RewardedVideoPanel";

// Fetches the instance on every call, because each test loads a scene of its own; call it only
// after load.
snipwell::RewardedVideoManger& rewards() {
    return *snipwell::RewardedVideoManger::instance.get();
}

TEST(RewardPanel, EachCoinRewardAddsThirtyAndShowsTheBalance) {
    ScreenWorld s;
    s.load({{"levelNumber", 1}});
    // Setting the flag stands in for playing the level to its end; the run after it gives the
    // scene time to show the panel.
    GamePlayValues::islevelCompleted = true;
    s.w.runFor(0.6);
    ASSERT_TRUE(s.active("Canvas/LevelCompleted/RewardedCoins"));
    s.click("Canvas/LevelCompleted/RewardedCoins");
    EXPECT_EQ(s.pref("Coins"), 30);
    EXPECT_EQ(s.object("Canvas/LevelCompleted/Coins/Amount").getComponent<engine::Text>()->text, "30");
    EXPECT_TRUE(s.active("Canvas/LevelCompleted/Coins/Plus30"));
    s.click("Canvas/LevelCompleted/RewardedCoins");
    EXPECT_EQ(s.pref("Coins"), 60);
    EXPECT_EQ(s.object("Canvas/LevelCompleted/Coins/Amount").getComponent<engine::Text>()->text, "60");
    EXPECT_FALSE(GamePlayValues::isLevelFailed);
    EXPECT_FLOAT_EQ(s.w.world->time().timeScale, 1.0f) << "coins leave the level alone";
}

TEST(RewardPanel, DecliningOrTheCountdownFailsTheLevelAtTheNextPoll) {
    for (bool countdown : {false, true}) {
        SCOPED_TRACE(countdown ? "countdown" : "decline");
        ScreenWorld s;
        s.load({{"levelNumber", 1}});
        // Raised beforehand so that the check after ShowPanel proves the flag was cleared, not
        // merely unset.
        GamePlayValues::isLevelFailed = true;
        rewards().ShowPanel();
        EXPECT_TRUE(s.active(kPanel));
        EXPECT_FALSE(GamePlayValues::isLevelFailed) << "opening clears a pending failure";
        EXPECT_FLOAT_EQ(s.w.world->time().timeScale, 0.0f);
        if (countdown) {
            // 4.8 s falls just short of the five-second countdown, and 0.4 s more makes 5.2, just
            // past it.
            s.w.runFor(4.8);
            EXPECT_TRUE(s.active(kPanel)) << "the countdown runs on real time at time scale 0";
            s.w.runFor(0.4);
        } else {
            s.click(std::string(kPanel) + "/Panel/NoButton");
        }
        EXPECT_FALSE(s.active(kPanel));
        s.w.frames(1);
        EXPECT_TRUE(s.active("Canvas/LevelFailed"));
        EXPECT_FLOAT_EQ(s.w.world->time().timeScale, 0.0f) << "the failed panel holds the game";
        EXPECT_EQ(s.progression().back(), "Failed Female Cutting");
    }
}

TEST(RewardPanel, TheSecondChancePlaysOnAndTheOfferComesBack) {
    ScreenWorld s;
    s.load({{"levelNumber", 1}});
    rewards().ShowPanel();
    s.w.runFor(1.0);
    s.click(std::string(kPanel) + "/Panel/RewardedSecondChance");
    EXPECT_FALSE(s.active(kPanel));
    EXPECT_FALSE(GamePlayValues::isLevelFailed);
    EXPECT_FLOAT_EQ(s.w.world->time().timeScale, 1.0f);
    EXPECT_TRUE(s.w.console.has("Complete Reward Complete"));
    // Four seconds of the countdown were left, so a surviving one would have failed the level by
    // now.
    s.w.runFor(6.0);
    EXPECT_FALSE(s.active("Canvas/LevelFailed")) << "the countdown went with the panel";

    // Opened again, the countdown starts from the beginning.
    rewards().ShowPanel();
    // A countdown resumed from the earlier one second would run out at this point, while a fresh
    // one has a second left.
    s.w.runFor(4.0);
    EXPECT_TRUE(s.active(kPanel));
}

TEST(RewardPanel, TheOfferComesAfterAMinuteWithoutATouch) {
    ScreenWorld s;
    s.load({{"levelNumber", 1}});
    s.w.runFor(30.0);
    auto& pointer = s.w.world->system<engine::PointerInput>();
    pointer.press({100, 100});
    s.w.frames(1);
    pointer.release();
    // By now 75 s have passed since the load but only 45 since the touch; the 16 s after that make
    // 61.
    s.w.runFor(45.0);
    EXPECT_FALSE(s.active(kPanel)) << "the touch started the minute again";
    s.w.runFor(16.0);
    EXPECT_TRUE(s.active(kPanel));
}

}  // namespace
