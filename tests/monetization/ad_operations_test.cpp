// The facade's ad operations: the internet check, the rewarded gates, the not-initialised stop,
// and the network switches read at each request.

#include <gtest/gtest.h>

#include <thread>

#include "ads_world.h"

namespace {

using monetization_test::AdsWorld;
using snipwell::gma::AdPosition;
using snipwell::gma::AdSize;
using snipwell::max::BannerPosition;

// Drives the ad facade through AdsWorld, whose fake networks record each request and let a test
// raise their events by hand. A test sets the facade's public switches and flags, makes a request,
// then checks the recorded calls, the reported events, the callbacks and whether the app was asked
// to quit. Each case that needs untouched state builds its own AdsWorld, because a quit request or
// a recorded call would carry over. The last test raises the network events from a second thread.
TEST(AdOperations, NoConnectionReportsAndOnlyDropsRequestsWhileTheDialogIsOn) {
    for (bool dialog : {false, true}) {
        SCOPED_TRACE(dialog ? "dialog on" : "dialog off");
        AdsWorld a;
        a.m.w->app->setInternetReachability(engine::InternetReachability::NotReachable);
        a.v().EnableNoInternetCheck = dialog;
        a.max->setReady("max-inter", true);
        int rewarded = 0;
        EXPECT_EQ(a.v().ShowInterestitial("level_end", nullptr), !dialog);
        EXPECT_EQ(a.v().Placeholder_Inter, "level_end");
        a.v().showRewardedVideoAds(
            "coins", [&] { ++rewarded; }, [&] { ++rewarded; });
        EXPECT_EQ(rewarded, dialog ? 0 : 1);  // no ad ready: the failed callback, when it gets through
        EXPECT_EQ(a.max->count("ShowInterstitial max-inter"), dialog ? 0u : 1u);
        // One event for each of the two requests, whether the request was then dropped or let
        // through.
        EXPECT_EQ(a.events("NoInternetConnection"), 2u);
        ASSERT_NE(a.v().NoInternetDialog.get(), nullptr);
        EXPECT_EQ(a.v().NoInternetDialog.get()->activeSelf(), dialog);
    }
}

TEST(AdOperations, RewardedGatesFollowTheInitialisationFlags) {
    struct Row {
        // The two outcomes are not opposites. A request is forwarded when the init call was sent,
        // and the run stops only when both flags are false. The third row (not sent, but
        // initialised) therefore expects neither a failed callback nor a quit.
        bool initCallSent, initialised, forwards, stops;
    } rows[] = {{true, false, true, false},
                {true, true, true, false},
                {false, true, false, false},
                {false, false, false, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.initCallSent) + std::to_string(r.initialised));
        AdsWorld a;
        a.v().SDKInitCallSent = r.initCallSent;
        a.v().AdsSDKInitialized = r.initialised;
        int failed = 0;
        a.v().showRewardedVideoAds("coins", nullptr, [&] { ++failed; });
        a.v().showRVInter("spin", nullptr, [&] { ++failed; });
        // Forwarded with no ad ready: the failed callback (RVManager answers it only once initialised).
        EXPECT_EQ(failed > 0, r.forwards && r.initialised);
        EXPECT_EQ(a.m.w->app->quitRequested(), r.stops);
        if (r.stops) {
            EXPECT_TRUE(a.m.logged("!!!!SDK is not Initialized. Make sure you have called init funtion.!!!"));
            EXPECT_EQ(a.m.w->app->exitStatus(), vantrel::Vantrel::kNotInitialisedExitStatus);
        }
    }
}

TEST(AdOperations, BeforeInitBannersForwardWhileBigBannersAndInterstitialsStopTheRun) {
    AdsWorld a;
    a.v().AdsSDKInitialized = false;
    a.v().SDKInitCallSent = false;
    a.v().EnableLogs = false;
    a.v().ShowBanner("menu", AdSize::Banner(), AdPosition::Top, BannerPosition::TopCenter, true, true);
    EXPECT_TRUE(a.v().bannerCalledBeforeInit);
    EXPECT_TRUE(a.v()._collapseableBanner);
    EXPECT_FALSE(a.m.w->app->quitRequested());
    a.v().showBigBanner("pause", AdPosition::Center, BannerPosition::Centered);
    EXPECT_TRUE(a.m.w->app->quitRequested());
    EXPECT_NE(a.m.w->app->exitStatus(), 0);
    // Even with the layer's logs off the reason is on the console.
    EXPECT_TRUE(a.m.w->console.has("Vantrel: !!!!SDK is not Initialized. Make sure you have called init funtion.!!!"));
    // A second world is needed because the first has already asked to quit. Only AdsSDKInitialized
    // is cleared here, and that alone is enough to stop an interstitial.
    AdsWorld b;
    b.v().AdsSDKInitialized = false;
    EXPECT_FALSE(b.v().ShowInterestitial("level_end", nullptr));
    EXPECT_TRUE(b.m.w->app->quitRequested());
}

TEST(AdOperations, ShowRVInterWithTheSwitchOffIsARewardedVideoUnderBothPlacementNames) {
    AdsWorld a;
    a.v().isRVInterAdmob = false;
    a.max->setReady("max-rv", true);
    int completed = 0;
    a.v().showRVInter(
        "spin", [&] { ++completed; }, nullptr);
    EXPECT_EQ(a.v().Placeholder_RV, "spin");
    EXPECT_EQ(a.v().Placeholder_RVInter, "spin");
    EXPECT_EQ(a.max->count("ShowRewardedAd max-rv"), 1u);
    // No frame runs between these events and the check, so events raised on the test's own thread
    // are handled within raise(). Reward and close together give one completion.
    a.max->Rewarded.OnAdReceivedRewardEvent.raise("max-rv", {"coins", 1}, {});
    a.max->Rewarded.OnAdHiddenEvent.raise("max-rv", {});
    EXPECT_EQ(completed, 1);
}

TEST(AdOperations, TheBannerSwitchIsReadAtEveryRequest) {
    AdsWorld a;
    a.v().ShowBanner("menu", AdSize::Banner(), AdPosition::Top, BannerPosition::TopLeft, false, false);
    EXPECT_EQ(a.max->count("CreateBanner max-banner 0"), 1u);
    a.v().isBannerAdmob = true;
    a.v().ShowBanner("menu", AdSize::Banner(), AdPosition::Top, BannerPosition::TopLeft, false, false);
    EXPECT_EQ(a.gma->views.size(), 1u);
    // Hiding follows the switch as it stands now: the gma view is destroyed, and the max banner
    // created before the switch changed gets no destroy call.
    a.v().hideBanner();
    EXPECT_TRUE(a.gma->views[0]->destroyed);
    EXPECT_EQ(a.max->count("DestroyBanner max-banner"), 0u);
}

// The networks may call back on their own threads while frames run: every handler's work reaches
// the main thread through the world's queue.
TEST(AdsThread, CallbacksFromAWorkerThreadWhileFramesRunAreHandledOnTheMainThread) {
    AdsWorld a;
    a.v().adTimerInter = 0;
    a.max->setReady("max-inter", true);
    a.max->setReady("max-rv", true);
    // Plain ints are enough because the callbacks are expected on the main thread; one run on the
    // worker would be a data race.
    int closes = 0;
    int rewards = 0;
    constexpr int kRounds = 50;
    for (int i = 0; i < kRounds; ++i) {
        // Puts the last ad a minute back so that the time since the previous round cannot hold up
        // this round's interstitial.
        a.v().lastAdShownTime = a.v().utcNow() - std::chrono::minutes(1);
        ASSERT_TRUE(a.v().ShowInterestitial("t", [&] { ++closes; }));
        a.v().showRewardedVideoAds(
            "t", [&] { ++rewards; }, nullptr);
        std::thread sdk([&] {
            a.max->Interstitial.OnAdDisplayedEvent.raise("max-inter", {});
            a.max->Interstitial.OnAdRevenuePaidEvent.raise(
                "max-inter", {"max-inter", "INTER", "AppLovin", "", "", "", 0.01, "exact"});
            a.max->Interstitial.OnAdHiddenEvent.raise("max-inter", {});
            a.max->Interstitial.OnAdHiddenEvent.raise("max-inter", {});  // twice
            a.max->Rewarded.OnAdReceivedRewardEvent.raise("max-rv", {"coins", 1}, {});
            a.max->Rewarded.OnAdHiddenEvent.raise("max-rv", {});
            a.max->Banner.OnAdLoadedEvent.raise("max-banner", {});
        });
        // These frames overlap with the worker, so events may arrive before, during or after them.
        // Once the worker is joined, nothing more can be queued, and the extra frame handles what
        // is left before the next round.
        a.m.w->frames(2);
        sdk.join();
        a.m.w->frames(1);
    }
    // The worker raises the hidden event twice per round, so 100 events must still give 50 closes.
    EXPECT_EQ(closes, kRounds);
    EXPECT_EQ(rewards, kRounds);
    EXPECT_EQ(a.reports("AdPaid", "Interestitial"), static_cast<size_t>(kRounds));
    EXPECT_EQ(a.reports("AdImpression", "Banner"), static_cast<size_t>(kRounds));
}

}  // namespace
