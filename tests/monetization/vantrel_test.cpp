// The facade's settings and shared state: singleton, logging, the interstitial time gap on the UTC
// clock, the temporary pause of app-open ads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "monetization_world.h"

namespace {

using monetization_test::MonetizationWorld;

// The second facade arrives with another scene and gets a frame to start in. Instance() must still
// return the first one, and the newcomer must not be kept alive across scenes.
TEST(VantrelFacade, TheOneFacadeIsFoundKeptAliveAndASecondOneIsLeftAlone) {
    MonetizationWorld m;
    vantrel::Vantrel& first = m.facade();
    EXPECT_TRUE(m.w->world->isKeptAlive(first.gameObject()));
    m.load(R"({"objects": [{"name": "Other", "components": [{"type": "Vantrel"}]}]})");
    m.w->frames(1);
    EXPECT_EQ(vantrel::Vantrel::Instance(*m.w->world), &first);
    engine::GameObject* other = m.w->world->findByName("Other");
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(m.w->world->isKeptAlive(*other));
}

// The notice is tied to the facade's lifetime and not to each switch-off: "one" and "two" share a
// single notice, and turning logs on and off again before "four" adds no other.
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
    v.EnableLogs = false;
    v.log("four");
    EXPECT_EQ(m.w->console.count("Vantrel: All Logs are Disabled"), 1u);
}

TEST(VantrelFacade, LogExceptionWritesTheHelperMessageThenTheException) {
    MonetizationWorld m;
    const std::runtime_error e("disk on fire");
    const std::string msg = "while saving";
    m.facade().LogException(&e, &msg);
    // Both pointers may be null; this call checks that such a call is survived.
    m.facade().LogException(nullptr, nullptr);
    EXPECT_TRUE(m.logged("Exception Helper Message: while saving"));
    EXPECT_TRUE(m.logged("Exception: disk on fire"));
}

TEST(VantrelTimeGap, CountsUtcSecondsStrictlyAboveTheGapAndBlocksWhileTheClockIsSetBack) {
    MonetizationWorld m;
    vantrel::Vantrel& v = m.facade();
    // Even a gap of zero needs some time to pass: 0 s is not above 0, while 0.001 s is.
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
    // The last ad was 30.001 s ago before the change, and 30.001 - 3600 = -3569.999. The line
    // shows the elapsed seconds, then the gap.
    EXPECT_TRUE(m.w->console.has("Vantrel: LastAdShow Time: -3569.999/30"));
}

// One step of a pause timeline: a call, game time passing, a time scale, or what must hold then.
struct PauseStep {
    // Pause and Enable call the facade, Run and TimeScale read `value` as seconds or as a scale,
    // and Paused and Lifted are checks that print `why` on failure. A check with a reason
    // therefore needs a placeholder 0 before it.
    enum Kind { Pause, Enable, Run, TimeScale, Paused, Lifted } kind;
    double value = 0;
    const char* why = "";
};

// `name` becomes part of the test's name, so GoogleTest needs it to be unique here and made of
// letters, digits or underscores.
struct PauseTimeline {
    const char* name;
    std::vector<PauseStep> steps;
};

class VantrelOpenAdPause : public ::testing::TestWithParam<PauseTimeline> {};

// Plays one timeline against a fresh world, step by step. A new timeline must end with the pause
// lifted exactly once, because the count after the loop is the same for all of them.
TEST_P(VantrelOpenAdPause, LiftsFifteenGameSecondsAfterTheLastEnableCall) {
    MonetizationWorld m;
    vantrel::Vantrel& v = m.facade();
    for (const PauseStep& s : GetParam().steps) {
        switch (s.kind) {
            case PauseStep::Pause:
                v.pauseOpenAdsTemporarily();
                break;
            case PauseStep::Enable:
                v.enableOpenAdsWhichWereTemporarilyPaused();
                break;
            case PauseStep::Run:
                m.w->runFor(s.value);
                break;
            case PauseStep::TimeScale:
                m.w->world->setTimeScale(static_cast<float>(s.value));
                break;
            case PauseStep::Paused:
                EXPECT_TRUE(v.isOpenAdsPaused()) << s.why;
                break;
            case PauseStep::Lifted:
                EXPECT_FALSE(v.isOpenAdsPaused()) << s.why;
                break;
        }
    }
    // A wait stopped by a later call never lifts the pause itself.
    EXPECT_EQ(m.w->console.count("Vantrel: Temporary OpenAds Paused Disabled"), 1u);
}

using S = PauseStep;
// In the first timeline the second Enable comes at 10 s, so the wait ends at 25 s: still paused at
// 24.9, lifted at 25.1. In the second the wait began at 0 and the pause came at 5 s, yet it lifts
// by 15.1 s, since a pause does not restart the wait. In the third, 60 s at scale zero use up none
// of the 15 s.
INSTANTIATE_TEST_SUITE_P(
    Timelines, VantrelOpenAdPause,
    ::testing::Values(PauseTimeline{"TheGraceWaitRestartsWithEachCallAndCountsGameTime",
                                    {{S::Pause},
                                     {S::Enable},
                                     {S::Run, 10.0},
                                     {S::Enable},
                                     {S::Run, 14.9},
                                     {S::Paused, 0, "15 s after the second call, not the first"},
                                     {S::Run, 0.2},
                                     {S::Lifted}}},
                      PauseTimeline{"APauseDuringARunningWaitIsLiftedByThatWait",
                                    {{S::Enable}, {S::Run, 5.0}, {S::Pause}, {S::Paused}, {S::Run, 10.1}, {S::Lifted}}},
                      PauseTimeline{"TheWaitStandsStillAtTimeScaleZero",
                                    {{S::Pause},
                                     {S::Enable},
                                     {S::TimeScale, 0.0},
                                     {S::Run, 60.0},
                                     {S::Paused},
                                     {S::TimeScale, 1.0},
                                     {S::Run, 15.1},
                                     {S::Lifted}}}),
    [](const auto& param) { return std::string(param.param.name); });

// The object starts inactive, so the lookup by path has to find inactive objects too. Enabling the
// format means activating this object.
TEST(VantrelFacade, RewardedInterstitialsComeInWithTheirObject) {
    MonetizationWorld m;
    engine::GameObject* rvInter = m.w->world->findByPath("Vantrel/RVInter");
    ASSERT_NE(rvInter, nullptr);
    EXPECT_FALSE(rvInter->activeSelf());
    m.facade().enabelRVInterAds();
    EXPECT_TRUE(rvInter->activeSelf());
}

TEST(VantrelFacade, TheFirstFrameResetReplacesSceneValues) {
    MonetizationWorld m;
    vantrel::Vantrel& v = m.facade();
    // Each of these three values differs from what the reset writes, so a reset that skipped one
    // of them would fail below.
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
