// The game's rate-us gate, the store's review flow and the flexible update.

#include <gtest/gtest.h>

#include "startup_world.h"

using monetization_test::fastSandbox;
using monetization_test::startupScene;
using monetization_test::StartupWorld;

// The gate is an exact match, not a threshold: with UserReviewLevelNo at 3 and nothing stored,
// level 3 opens the dialog and level 4 does not. A stored value of 1 closes it even at the right
// level.
TEST(RateUs, OpensOnlyAtTheLevelAndUntilTheUserRated) {
    struct Case {
        int level;
        int stored;
        bool opens;
    };
    for (const Case& c : {Case{3, 0, true}, Case{3, 1, false}, Case{4, 0, false}}) {
        SCOPED_TRACE(c.level * 10 + c.stored);
        StartupWorld s;
        s.frame();
        s.facade().UserReviewLevelNo = 3;
        // A stored 0 is not written, so those cases run against a facade that has no rating set by
        // the test.
        if (c.stored) s.facade().setUserReviewValue(c.stored);
        EXPECT_EQ(s.facade().ShowRateUsDialog(c.level), c.opens);
        EXPECT_EQ(s.facade().RateUsDialog.get()->activeSelf(), c.opens);
    }
}

TEST(RateUs, SceneOffRemoteOnOpensTheGamesDialogButNotTheStore) {
    StartupWorld::Setup setup;
    setup.scene = startupScene();
    setup.remoteTemplate = R"({"parameters": {"SDKEnableInAppReview": {"defaultValue": {"value": "true"}}}})";
    // Scene value off: nothing is prepared at initialisation.
    const std::string marker = R"("EnableInAppReview": true)";
    // If the marker's spelling no longer matches the scene text, find returns npos and replace
    // throws, so the test fails instead of running with the scene value still on.
    setup.scene.replace(setup.scene.find(marker), marker.size(), R"("EnableInAppReview": false)");
    StartupWorld s(setup);
    s.frame();
    s.initVantrel();
    ASSERT_TRUE(s.runUntil([&] { return s.loggedStarting("FirebaseFetchData:Complete"); }, 5));
    // The fetch has turned the flag on by now, but too late for initVantrel to prepare a review,
    // hence the null message below although the flag reads true.
    EXPECT_TRUE(s.review().EnableInAppReview);
    s.facade().UserReviewLevelNo = 2;
    EXPECT_TRUE(s.facade().ShowRateUsDialog(2));
    s.facade().openReviewDialogByGoogle();
    s.frame();
    EXPECT_TRUE(
        s.logged("inAppReviewDialog: Review Manager is Null or _playReviewInfo is Null because it has Failed "
                 "or Shown once."));
}

TEST(StoreReview, ShownOncePerRunAndPausesOpenAdsFor15Seconds) {
    StartupWorld s;
    s.frame();
    s.initVantrel();
    // The review info arrives asynchronously after initialisation, and a launch before it is there
    // would take the null path instead.
    ASSERT_TRUE(s.runUntil([&] { return s.review()._playReviewInfo.has_value(); }, 3));
    s.facade().openReviewDialogByGoogle();
    s.frame();
    EXPECT_TRUE(s.logged("inAppReviewDialog: Tyring to launch Review Dialog."));
    ASSERT_TRUE(s.runUntil([&] { return s.logged("inAppReviewDialog Showing"); }, 3));
    EXPECT_TRUE(s.facade().isOpenAdsPaused());
    // The two runs bracket the 15 seconds: still paused 14.5 s after the dialog showed, free again
    // at 15.5 s.
    s.run(14.5);
    EXPECT_TRUE(s.facade().isOpenAdsPaused());
    s.run(1.0);
    EXPECT_FALSE(s.facade().isOpenAdsPaused());
    // A second good rating: nothing is prepared any more.
    s.facade().openReviewDialogByGoogle();
    s.frame();
    EXPECT_TRUE(
        s.logged("inAppReviewDialog: Review Manager is Null or _playReviewInfo is Null because it has Failed "
                 "or Shown once."));
}

TEST(StoreReview, AFailedLaunchIsReported) {
    StartupWorld::Setup setup;
    setup.sandbox = fastSandbox(R"("review": {"launchError": "ErrorLaunchingFlow", "latency": 0.05})");
    StartupWorld s(setup);
    s.frame();
    s.initVantrel();
    ASSERT_TRUE(s.runUntil([&] { return s.review()._playReviewInfo.has_value(); }, 3));
    s.facade().openReviewDialogByGoogle();
    ASSERT_TRUE(s.runUntil([&] { return s.loggedStarting("inAppReviewDialog Error While Showing..: "); }, 3));
    EXPECT_TRUE(s.logged("inAppReviewDialog Error While Showing..: ErrorLaunchingFlow"));
    // A failed launch uses up the prepared info just as a shown dialog does, but it leaves open
    // ads unpaused.
    EXPECT_FALSE(s.review()._playReviewInfo.has_value());
    EXPECT_FALSE(s.facade().isOpenAdsPaused());
}

TEST(FlexibleUpdate, AStartThatEndsWithAnErrorStillCompletesAndLogsTheCode) {
    StartupWorld::Setup setup;
    setup.sandbox = fastSandbox(
        R"("update": {"startError": "ErrorUpdateFailed", "completeError": "ErrorUpdateFailed", "downloadSeconds": 0.5})");
    StartupWorld s(setup);
    s.frame();
    s.facade().startCheckingForAnUpdate();
    ASSERT_TRUE(s.runUntil([&] { return s.loggedStarting("Update Failed with Error: "); }, 5));
    EXPECT_TRUE(s.loggedStarting("App Update Check is Successful.Starting Update Logic with Staneless Days: "));
    EXPECT_TRUE(s.logged("App Update Started."));
    EXPECT_TRUE(s.logged("App Update Finished."));
    EXPECT_TRUE(s.logged("Update Failed with Error: ErrorUpdateFailed"));
    // The update takes the same temporary pause on open ads as the review dialog, and the error
    // does not cut it short. It has run out 15.5 s later.
    EXPECT_TRUE(s.facade().isOpenAdsPaused());
    s.run(15.5);
    EXPECT_FALSE(s.facade().isOpenAdsPaused());
}
