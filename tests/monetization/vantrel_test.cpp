// The facade's settings and shared state: singleton, logging, the interstitial time gap on the UTC
// clock, the temporary pause of app-open ads.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "monetization_world.h"

namespace {

using monetization_test::MonetizationWorld;

TEST(VantrelFacade, TheOneFacadeIsFoundKeptAliveAndASecondOneIsLeftAlone) {
    MonetizationWorld m;
    vantrel::Vantrel& first = m.facade();
    EXPECT_TRUE(m.w->world->isKeptAlive(first.gameObject()));
    // Brings in a second facade while the first lives on; `first` must stay a valid reference for
    // the comparison below.
    m.load(R"({"objects": [{"name": "Other", "components": [{"type": "Vantrel"}]}]})");
    m.w->frames(1);
    EXPECT_EQ(vantrel::Vantrel::Instance(*m.w->world), &first);
    // The second object is still found by name: it is not destroyed, only passed over by Instance
    // and not kept alive.
    engine::GameObject* other = m.w->world->findByName("Other");
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(m.w->world->isKeptAlive(*other));
}

TEST(VantrelFacade, WithLogsOffTheDisabledLineIsWrittenOnceThenRemoteLogsArePrefixed) {
    MonetizationWorld m;
    vantrel::Vantrel& v = m.facade();
    v.EnableLogs = false;
    v.log("one");
    v.log("two");
    EXPECT_EQ(m.w->console.count("Vantrel: All Logs are Disabled"), 1u);
    EXPECT_FALSE(m.logged("one"));
    v.EnableLogs = true;
    v.log("three");
    EXPECT_TRUE(m.logged("three"));
    // Switching logs on and off again does not bring the notice back: the count below is still 1,
    // so it is written once per facade and not once per switch.
    v.EnableLogs = false;
    v.log("four");
    EXPECT_EQ(m.w->console.count("Vantrel: All Logs are Disabled"), 1u);
}

TEST(VantrelFacade, LogExceptionWritesTheHelperMessageThenTheException) {
    MonetizationWorld m;
    const std::runtime_error e("disk on fire");
    const std::string msg = "while saving";
    m.facade().LogException(&e, &msg);
    // Both pointers are optional, and passing neither must not crash.
    m.facade().LogException(nullptr, nullptr);
    EXPECT_TRUE(m.logged("Exception Helper Message: while saving"));
    EXPECT_TRUE(m.logged("Exception: disk on fire"));
}

TEST(VantrelTimeGap, CountsUtcSecondsStrictlyAboveTheGapAndBlocksWhileTheClockIsSetBack) {
    MonetizationWorld m;
    vantrel::Vantrel& v = m.facade();
    // Even a gap of zero needs some time to pass: 0 s is not above 0, while 1 ms is.
    v.adTimerInter = 0;
    v.lastAdShownTime = v.utcNow();
    EXPECT_FALSE(v.canShowInterBecauseOfTimeCheck()) << "at the very instant of the last ad";
    m.w->app->advanceUtcMilliseconds(1);
    EXPECT_TRUE(v.canShowInterBecauseOfTimeCheck());

    v.adTimerInter = 30;
    v.lastAdShownTime = v.utcNow();
    m.w->app->advanceUtcMilliseconds(30'000);
    EXPECT_FALSE(v.canShowInterBecauseOfTimeCheck()) << "exactly the gap is not above it";
    m.w->app->advanceUtcMilliseconds(1);
    EXPECT_TRUE(v.canShowInterBecauseOfTimeCheck());

    // The user sets the device clock back an hour: the gap is negative until it catches up.
    m.w->app->advanceUtcMilliseconds(-3'600'000);
    EXPECT_FALSE(v.canShowInterBecauseOfTimeCheck());
    // The clock stood 30.001 s after the last ad and went back 3600 s, which gives -3569.999. The
    // log shows that elapsed time over the gap of 30.
    EXPECT_TRUE(m.w->console.has("Vantrel: LastAdShow Time: -3569.999/30"));
}

TEST(VantrelOpenAdPause, TheGraceWaitRestartsWithEachCallAndCountsGameTime) {
    MonetizationWorld m;
    vantrel::Vantrel& v = m.facade();
    v.pauseOpenAdsTemporarily();
    v.enableOpenAdsWhichWereTemporarilyPaused();
    // Ten seconds of the first wait pass before the second call. Had that wait kept running, it
    // would lift the pause 5 s later, well inside the 14.9 s below.
    m.w->runFor(10.0);
    v.enableOpenAdsWhichWereTemporarilyPaused();
    m.w->runFor(14.9);
    EXPECT_TRUE(v.isOpenAdsPaused()) << "15 s after the second call, not the first";
    // Now 15.1 s after the second call, just past the 15 s wait.
    m.w->runFor(0.2);
    EXPECT_FALSE(v.isOpenAdsPaused());
    EXPECT_TRUE(m.logged("Temporary OpenAds Paused Disabled"));
}

TEST(VantrelOpenAdPause, APauseDuringARunningWaitIsLiftedByThatWait) {
    MonetizationWorld m;
    vantrel::Vantrel& v = m.facade();
    // Starts the wait with no pause in force; it runs all the same.
    v.enableOpenAdsWhichWereTemporarilyPaused();
    m.w->runFor(5.0);
    v.pauseOpenAdsTemporarily();
    EXPECT_TRUE(v.isOpenAdsPaused());
    // 5 + 10.1 = 15.1 s since the wait began. The pause made at 5 s neither stopped nor lengthened
    // it, so it lasted only about 10 s.
    m.w->runFor(10.1);
    EXPECT_FALSE(v.isOpenAdsPaused());
}

TEST(VantrelOpenAdPause, TheWaitStandsStillAtTimeScaleZero) {
    MonetizationWorld m;
    vantrel::Vantrel& v = m.facade();
    v.pauseOpenAdsTemporarily();
    v.enableOpenAdsWhichWereTemporarilyPaused();
    m.w->world->setTimeScale(0.0f);
    // Sixty seconds of frames at scale 0 add nothing to the wait, so the full 15 s are still
    // needed after the scale returns to 1.
    m.w->runFor(60.0);
    EXPECT_TRUE(v.isOpenAdsPaused());
    m.w->world->setTimeScale(1.0f);
    m.w->runFor(15.1);
    EXPECT_FALSE(v.isOpenAdsPaused());
}

TEST(VantrelFacade, RewardedInterstitialsComeInWithTheirObject) {
    MonetizationWorld m;
    // The path lookup also finds inactive objects, which this test needs because RVInter starts
    // switched off.
    engine::GameObject* rvInter = m.w->world->findByPath("Vantrel/RVInter");
    ASSERT_NE(rvInter, nullptr);
    EXPECT_FALSE(rvInter->activeSelf());
    m.facade().enabelRVInterAds();
    EXPECT_TRUE(rvInter->activeSelf());
}

TEST(VantrelFacade, TheFirstFrameResetReplacesSceneValues) {
    MonetizationWorld m;
    vantrel::Vantrel& v = m.facade();
    // Each value set here differs from the one the reset is expected to write, so a field that the
    // reset skipped would fail its check.
    v.adTimerInter = 99;
    v.isTestModeEnabled = false;
    v.ShowMultipleOpenAds = true;
    v.resetOnFirstFrame();
    EXPECT_EQ(v.adTimerInter, 0);
    EXPECT_TRUE(v.isTestModeEnabled);
    EXPECT_FALSE(v.ShowMultipleOpenAds);
    EXPECT_EQ(v.currentActiveSceneName, "Init");
    EXPECT_EQ(v.version(), "Vantrel_2_6");
}

}  // namespace
