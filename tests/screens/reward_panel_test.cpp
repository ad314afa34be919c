// The reward panel of the level screen: coins, and the second chance with its countdown.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/game_play_values.h"
#include "engine/core/game_object.h"
#include "engine/input/pointer_input.h"
#include "engine/ui/text.h"
#include "screens/rewarded_video_manger.h"
#include "screens/screen_world.h"

namespace {

using screen_test::ScreenWorld;
using snipwell::GamePlayValues;

// Plays the GamePlay scene with rewarded videos that stay up until the test ends them. A click on
// a reward button makes RecordingAds keep the callback, and finishReward() later answers it with
// the configured outcome, so the state during the video can be checked too. The panel and the
// level screen meet in the GamePlayValues flags and the time scale. rewards() dereferences the
// manager's instance, so it is called after load().
constexpr const char* kPanel = "Canvas/RewardedVideoPanel";

snipwell::RewardedVideoManger& rewards() {
    return *snipwell::RewardedVideoManger::instance.get();
}

TEST(RewardPanel, EachCoinRewardAddsThirtyAndShowsTheBalance) {
    ScreenWorld s;
    s.load({{"levelNumber", 1}});
    // Raising the flag is enough, because the level screen polls it. The wait gives the coin
    // button time to appear, and click() fails on a button that is not active.
    GamePlayValues::islevelCompleted = true;
    s.w.runFor(0.6);
    ASSERT_TRUE(s.active("Canvas/LevelCompleted/RewardedCoins"));
    s.click("Canvas/LevelCompleted/RewardedCoins");
    // pref() returns nullopt for a missing key, so this also tells "never written" from a stored
    // 0.
    EXPECT_FALSE(s.pref("Coins").has_value()) << "nothing before the video's reward";
    s.ads->finishReward();
    EXPECT_EQ(s.pref("Coins"), 30);
    EXPECT_EQ(s.object("Canvas/LevelCompleted/Coins/Amount").getComponent<engine::Text>()->text, "30");
    EXPECT_TRUE(s.active("Canvas/LevelCompleted/Coins/Plus30"));
    // The second reward must add to the stored balance, 30 + 30 = 60, and not write 30 again.
    s.click("Canvas/LevelCompleted/RewardedCoins");
    s.ads->finishReward();
    EXPECT_EQ(s.pref("Coins"), 60);
    EXPECT_EQ(s.object("Canvas/LevelCompleted/Coins/Amount").getComponent<engine::Text>()->text, "60");
    EXPECT_FALSE(GamePlayValues::isLevelFailed);
    EXPECT_FLOAT_EQ(s.w.world->time().timeScale, 1.0f) << "coins leave the level alone";
}

TEST(RewardPanel, DecliningOrTheCountdownFailsTheLevelAtTheNextPoll) {
    // Both ways of losing the offer must end alike. A new world per round resets the flags, the
    // prefs and the time scale.
    for (bool countdown : {false, true}) {
        SCOPED_TRACE(countdown ? "countdown" : "decline");
        ScreenWorld s;
        s.load({{"levelNumber", 1}});
        GamePlayValues::isLevelFailed = true;
        rewards().ShowPanel();
        EXPECT_TRUE(s.active(kPanel));
        EXPECT_FALSE(GamePlayValues::isLevelFailed) << "opening clears a pending failure";
        EXPECT_FLOAT_EQ(s.w.world->time().timeScale, 0.0f);
        if (countdown) {
            // The countdown lasts five seconds: the panel is still up at 4.8 s and gone at 5.2 s.
            s.w.runFor(4.8);
            EXPECT_TRUE(s.active(kPanel)) << "the countdown runs on real time at time scale 0";
            s.w.runFor(0.4);
        } else {
            s.click(std::string(kPanel) + "/Panel/NoButton");
        }
        EXPECT_FALSE(s.active(kPanel));
        // Closing the panel leaves the failure to the level screen, which shows its own panel when
        // it next polls, so one more frame is run.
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
    EXPECT_EQ(s.adCalls().back(), "rewarded GamePlay");
    // About four seconds of the countdown are left here, so ten seconds would close the panel if
    // the countdown kept running.
    s.w.runFor(10.0);
    EXPECT_TRUE(s.active(kPanel)) << "the countdown stands still while the video is up";
    // The default outcome is Earned. The callback runs inside this call, so the checks below need
    // no frame.
    s.ads->finishReward();
    EXPECT_FALSE(s.active(kPanel));
    EXPECT_FALSE(GamePlayValues::isLevelFailed);
    EXPECT_FLOAT_EQ(s.w.world->time().timeScale, 1.0f);
    EXPECT_TRUE(s.w.console.has("Complete Reward Complete"));
    // Longer than a whole countdown, so one that outlived the panel would have failed the level by
    // now.
    s.w.runFor(6.0);
    EXPECT_FALSE(s.active("Canvas/LevelFailed")) << "the countdown went with the panel";

    // Opened again, the countdown starts from the beginning.
    rewards().ShowPanel();
    // Four seconds fit in a full countdown of five. One resumed after the second already spent
    // would be running out about now.
    s.w.runFor(4.0);
    EXPECT_TRUE(s.active(kPanel));
}

TEST(RewardPanel, NoVideoOrOneClosedEarlyGrantsNothingAndSaysWhy) {
    for (auto outcome : {snipwell::RewardOutcome::NoVideo, snipwell::RewardOutcome::NotEarned}) {
        SCOPED_TRACE(outcome == snipwell::RewardOutcome::NoVideo ? "no video" : "closed early");
        ScreenWorld s;
        s.ads->rewardOutcome = outcome;
        s.load({{"levelNumber", 1}});
        // An empty string stands for a hidden notice, so one comparison covers both its visibility
        // and its text.
        const auto notice = [&s] {
            return s.active("Canvas/NoVideoNotice")
                       ? s.object("Canvas/NoVideoNotice/Message").getComponent<engine::Text>()->text
                       : std::string();
        };

        GamePlayValues::islevelCompleted = true;
        s.w.runFor(0.6);
        s.click("Canvas/LevelCompleted/RewardedCoins");
        s.click("Canvas/LevelCompleted/RewardedCoins");  // pressed again while the video is up
        // Does nothing for NoVideo, which was answered during the click and left no callback
        // pending.
        s.ads->finishReward();
        s.w.frames(1);
        EXPECT_FALSE(s.pref("Coins").has_value());
        EXPECT_FALSE(s.active("Canvas/LevelCompleted/Coins/Plus30"));
        EXPECT_EQ(notice(), "No video right now, try again later");
        s.w.runFor(3.0);
        EXPECT_EQ(notice(), "") << "the notice goes by itself";
        // With NoVideo the first request is over at once, so the second press asks again, giving
        // 2. With NotEarned the first video is still up and the second press is ignored, giving 1.
        const auto asked = std::count(s.adCalls().begin(), s.adCalls().end(), "rewarded GamePlay");
        EXPECT_EQ(asked, outcome == snipwell::RewardOutcome::NoVideo ? 2 : 1) << "one video at a time";

        // The second chance stays on offer, and its countdown goes on from where it stood.
        GamePlayValues::islevelCompleted = false;
        rewards().ShowPanel();
        // Uses two of the five seconds before the video is asked for.
        s.w.runFor(2.0);
        s.click(std::string(kPanel) + "/Panel/RewardedSecondChance");
        if (outcome == snipwell::RewardOutcome::NotEarned) {
            s.w.runFor(5.0);
            EXPECT_TRUE(s.active(kPanel)) << "held while the video is up";
            s.ads->finishReward();
            s.w.frames(1);
        }
        EXPECT_EQ(notice(), "No video right now, try again later");
        EXPECT_TRUE(s.active(kPanel));
        EXPECT_FLOAT_EQ(s.w.world->time().timeScale, 0.0f);
        // 2.5 s is inside the three seconds left and 4.5 s is past them. A countdown restarted at
        // five would still be running at the second check.
        s.w.runFor(2.5);
        EXPECT_TRUE(s.active(kPanel)) << "three seconds were left";
        s.w.runFor(2.0);
        EXPECT_FALSE(s.active(kPanel));
        EXPECT_TRUE(GamePlayValues::isLevelFailed);
    }
}

TEST(RewardPanel, TheOfferComesAfterAMinuteWithoutATouch) {
    ScreenWorld s;
    s.load({{"levelNumber", 1}});
    s.w.runFor(30.0);
    auto& pointer = s.w.world->system<engine::PointerInput>();
    pointer.press({100, 100});
    // The frame between press and release lets the game see the touch.
    s.w.frames(1);
    pointer.release();
    // 75 s have passed since the start but only 45 s since the touch; 16 s more makes 61 s and
    // passes the minute.
    s.w.runFor(45.0);
    EXPECT_FALSE(s.active(kPanel)) << "the touch started the minute again";
    s.w.runFor(16.0);
    EXPECT_TRUE(s.active(kPanel));
}

}  // namespace
