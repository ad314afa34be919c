// Rewarded videos on both networks and AdMob's rewarded interstitial: rewards earned or not before
// the close, shows with no ad or before initialisation, reload delays, late network switches.

#include <gtest/gtest.h>

#include "ads_world.h"

namespace {

using monetization_test::AdsWorld;

// Counts callback runs. The lambdas hold a pointer to this object, so it must stay where it is for
// as long as a callback may run.
struct Watch {
    int completed = 0;
    int failed = 0;
    std::function<void()> done() {
        return [this] { ++completed; };
    }
    std::function<void()> fail() {
        return [this] { ++failed; };
    }
};

/// Shows a ready rewarded video on the network of `a`; returns the AdMob ad when AdMob.
std::shared_ptr<monetization_test::FakeRewarded> showReady(AdsWorld& a, Watch& w) {
    // Stays null on MAX; earn() and close() take a null ad as the sign to raise MAX events
    // instead.
    std::shared_ptr<monetization_test::FakeRewarded> ad;
    // The switch is read at the time of the call, so a test that changes networks midway gets the
    // ad of the new one.
    if (a.v().areRewardedAdmob) {
        a.rv().loadRewardedVideoAds();
        ad = a.gma->fillRewarded();
    } else {
        a.max->setReady("max-rv", true);
    }
    a.v().showRewardedVideoAds("coins", w.done(), w.fail());
    return ad;
}

// AdMob reports through the individual ad, MAX through events shared by the format, which is why
// the MAX branch has to pass the unit id "max-rv".
void earn(AdsWorld& a, const std::shared_ptr<monetization_test::FakeRewarded>& ad) {
    if (ad)
        ad->onReward({"coins", 10});
    else
        a.max->Rewarded.OnAdReceivedRewardEvent.raise("max-rv", {"coins", 10}, {});
}

void close(AdsWorld& a, const std::shared_ptr<monetization_test::FakeRewarded>& ad) {
    if (ad)
        ad->OnAdFullScreenContentClosed.raise();
    else
        a.max->Rewarded.OnAdHiddenEvent.raise("max-rv", {});
}

TEST(RewardedVideo, ARewardEarnedBeforeTheCloseRunsTheCompletedCallbackMaxAtOnceAdmobNextFrame) {
    for (bool admob : {false, true}) {
        SCOPED_TRACE(admob ? "AdMob" : "MAX");
        AdsWorld a(admob);
        Watch w;
        auto ad = showReady(a, w);
        // Showing alone takes the pause, before the ad has reported anything.
        EXPECT_TRUE(a.v().isOpenAdsPaused());
        earn(a, ad);
        close(a, ad);
        // No frame has run since the close: MAX has already called back from inside its event,
        // while AdMob waits for the next frame.
        EXPECT_EQ(w.completed, admob ? 0 : 1);
        a.m.w->frames(1);
        EXPECT_EQ(w.completed, 1);
        EXPECT_EQ(w.failed, 0);
        EXPECT_TRUE(a.m.logged("HandleRewardedVideoAdClosed event received"));
        // showReady loads on AdMob, which accounts for one of its two reports. MAX is made ready
        // without a load, so the one report left on either network comes after the show.
        EXPECT_EQ(a.reports("AdRequest", "RewardedVideo"), admob ? 2u : 1u);
        // The close event delivered twice pays nothing more.
        close(a, ad);
        // AdMob would deliver a second payment only on a later frame, so the count is checked
        // after one.
        a.m.w->frames(1);
        EXPECT_EQ(w.completed, 1);
    }
}

TEST(RewardedVideo, ACloseWithoutTheRewardRunsNothing) {
    for (bool admob : {false, true}) {
        SCOPED_TRACE(admob ? "AdMob" : "MAX");
        AdsWorld a(admob);
        Watch w;
        auto ad = showReady(a, w);
        close(a, ad);
        a.m.w->frames(1);
        // The sum is zero only if neither callback ran: closing early isn't reported as a failure
        // for this format.
        EXPECT_EQ(w.completed + w.failed, 0);
        if (admob) {
            EXPECT_TRUE(a.m.logged("Rewarded Video Ad is not completed or callback is Null."));
        } else {
            EXPECT_TRUE(a.rv().rewardedVideoAdCallbackAction);  // kept for a later rewarded close
        }
    }
}

TEST(RewardedVideo, NoReadyAdFailsAtOnceAndLoadsWhileBeforeInitialisationNeitherCallbackRuns) {
    for (bool admob : {false, true}) {
        SCOPED_TRACE(admob ? "AdMob" : "MAX");
        AdsWorld a(admob);
        Watch w;
        // No frame is run before the check, so the failure callback has to come from within the
        // call on both networks.
        a.rv().showRewardedVideoAds(w.done(), w.fail());
        EXPECT_EQ(w.failed, 1);
        // The single request comes from the failed show itself, as the test asks for no load.
        EXPECT_EQ(a.reports("AdRequest", "RewardedVideo"), 1u);
        // Clearing the flag by hand stands in for a call before initialisation; `failed` must then
        // stay at the 1 left by the first show.
        a.v().AdsSDKInitialized = false;
        a.rv().showRewardedVideoAds(w.done(), w.fail());
        EXPECT_EQ(w.failed, 1);
        EXPECT_EQ(w.completed, 0);
        EXPECT_TRUE(a.m.logged("SDK is not Initialized. Make sure you have called init function."));
    }
}

TEST(RewardedVideo, ARewardWithNoCallbackStoredIsKeptForTheNextClose) {
    AdsWorld a;
    // The reward comes before any show, so no callback is stored yet. The later show closes
    // without a reward of its own and still completes, which proves the earlier one was
    // remembered.
    a.max->Rewarded.OnAdReceivedRewardEvent.raise("max-rv", {"coins", 1}, {});
    Watch w;
    showReady(a, w);
    close(a, nullptr);
    EXPECT_EQ(w.completed, 1);
}

TEST(RewardedVideo, MaxRetriesGrowToSixtyFourAndMaxHandlersRunAfterALateSwitchToMax) {
    // The world starts on AdMob and is switched afterwards, so the MAX handlers must be subscribed
    // whichever network was selected at the start.
    AdsWorld a(true);
    a.v().areRewardedAdmob = false;
    // The wait is 2 to the power of the attempt, with the exponent held at 6: the sixth failure
    // gives 64 and the seventh stays there.
    for (double delay : {2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 64.0}) {
        a.max->Rewarded.OnAdLoadFailedEvent.raise("max-rv", monetization_test::noFill());
        EXPECT_EQ(a.rv().retryDelay, delay);
    }
    // One second more than the longest wait, so a scheduled reload must have run. Several failures
    // were raised, hence "at least one" load.
    a.m.w->runFor(65);
    EXPECT_GE(a.max->count("LoadRewardedAd max-rv"), 1u);
    Watch w;
    showReady(a, w);
    a.max->Rewarded.OnAdDisplayedEvent.raise("max-rv", {});
    earn(a, nullptr);
    a.max->Rewarded.OnAdRevenuePaidEvent.raise("max-rv", {"max-rv", "REWARDED", "AppLovin", "", "", "", 0.03, "exact"});
    close(a, nullptr);
    EXPECT_EQ(w.completed, 1);
    EXPECT_EQ(a.reports("AdImpression", "RewardedVideo"), 1u);
    EXPECT_EQ(a.reports("AdPaid", "RewardedVideo"), 1u);
    // Releasing the pause through enableOpenAdsWhichWereTemporarilyPaused takes about 15 s
    // (startup_test.cpp brackets it between 14.5 and 15.5), so the check waits 16.
    a.m.w->runFor(16);
    EXPECT_FALSE(a.v().isOpenAdsPaused());
}

TEST(RewardedInterstitial, ReloadsWaitTwoToSixtyFourSecondsAfterSuccessAndFailureAlike) {
    AdsWorld a(true);
    a.v().isRVInterAdmob = true;
    // The rewarded-interstitial object starts switched off; this call turns it on, and a frame
    // passes before the first load.
    a.v().enabelRVInterAds();
    a.m.w->frames(1);
    vantrel::AdmobRVInter& r = a.rvInter();
    r.loadAdmobRVInter();
    Watch w;
    for (double delay : {2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 64.0}) {
        // One load is added per round, so the count is 1 to 7 at this point. Rounds 1, 3, 5 and 7
        // earn the reward, giving the 4 completed and 3 failed checked at the end.
        const bool succeed = a.gma->rvInterLoads.size() % 2 == 1;
        auto ad = a.gma->fillRVInter();
        a.v().showRVInter("spin", w.done(), w.fail());
        ad->OnAdFullScreenContentOpened.raise();
        if (succeed) ad->onReward({"spin", 1});
        ad->OnAdFullScreenContentClosed.raise();
        // Taken after the close but before the frame, so a reload made without waiting would show
        // up as an extra load.
        const size_t loads = a.gma->rvInterLoads.size();
        a.m.w->frames(1);
        EXPECT_EQ(r.retryDelay, delay);
        // Brackets the wait: for a delay of 2 the count is unchanged after 1.5 s and one higher
        // after 2.5 s.
        a.m.w->runFor(delay - 0.5);
        EXPECT_EQ(a.gma->rvInterLoads.size(), loads);
        a.m.w->runFor(1.0);
        EXPECT_EQ(a.gma->rvInterLoads.size(), loads + 1);
    }
    EXPECT_EQ(w.completed, 4);
    EXPECT_EQ(w.failed, 3);
    // One load by hand plus seven from the timer.
    EXPECT_EQ(a.reports("AdRequest", "RewardedInterestitial"), 8u);
}

TEST(RewardedInterstitial, AFailedOpenOrNoAdRunsTheFailedCallbackNextFrameWithoutTakingThePause) {
    AdsWorld a(true);
    a.v().isRVInterAdmob = true;
    a.v().enabelRVInterAds();
    a.m.w->frames(1);
    Watch w;
    a.v().showRVInter("spin", w.done(), w.fail());
    EXPECT_TRUE(
        a.m.logged("Admob RV Inter Failed to Show. Either it is Null of is not Able to Show. Trying to Load Again."));
    EXPECT_EQ(w.failed, 0);
    a.m.w->frames(1);
    EXPECT_EQ(w.failed, 1);
    // The first wait is 2 s. No load was made by hand, so the one found here was scheduled by the
    // failed show.
    a.m.w->runFor(2.5);
    ASSERT_EQ(a.gma->rvInterLoads.size(), 1u);
    auto ad = a.gma->fillRVInter();
    EXPECT_TRUE(a.v().isRewardedInterestitialAvailble());
    a.v().showRVInter("spin", w.done(), w.fail());
    // The opened event is never raised for this ad, so nothing takes the app-open pause that is
    // checked below.
    ad->OnAdFullScreenContentFailed.raise({3, "App not foreground"});
    a.m.w->frames(1);
    EXPECT_EQ(w.failed, 2);
    EXPECT_FALSE(a.v().isOpenAdsPaused());
    // Both the show without an ad and the failed open count as attempts.
    EXPECT_EQ(a.rvInter().retryAttempt, 2);
}

TEST(RewardedInterstitial, WhileItsObjectIsOffTheCallbacksAndTheReloadStillCome) {
    // Without remote values the object is never switched on, yet the scene's switch has the
    // start-up load through it and the facade show through it.
    struct Case {
        // `opens` and `rewarded` matter only when `loaded` is true; without an ad no event is
        // raised at all. In each case exactly one callback is expected.
        const char* name;
        bool loaded;
        bool opens;
        bool rewarded;
        int completed;
        int failed;
    };
    for (const Case& c : {Case{"watched to its reward", true, true, true, 1, 0},
                          Case{"closed before the reward", true, true, false, 0, 1},
                          Case{"failed to open", true, false, false, 0, 1}, Case{"no ad", false, false, false, 0, 1}}) {
        SCOPED_TRACE(c.name);
        AdsWorld a(true);
        a.v().isRVInterAdmob = true;
        a.m.w->frames(1);
        vantrel::AdmobRVInter& r = a.rvInter();
        // Guards the premise: with the object active, the rest would pass without proving that
        // callbacks and reload are independent of it.
        ASSERT_FALSE(r.gameObject().activeInHierarchy());
        r.loadAdmobRVInter();
        const auto ad = c.loaded ? a.gma->fillRVInter() : nullptr;
        Watch w;
        a.v().showRVInter("spin", w.done(), w.fail());
        if (ad && c.opens) {
            ad->OnAdFullScreenContentOpened.raise();
            if (c.rewarded) ad->onReward({"spin", 1});
            ad->OnAdFullScreenContentClosed.raise();
        } else if (ad) {
            ad->OnAdFullScreenContentFailed.raise({3, "App not foreground"});
        }
        // Nothing may run from inside the ad's events; delivery waits for the next frame even with
        // the object off.
        EXPECT_EQ(w.completed + w.failed, 0);
        a.m.w->frames(1);
        EXPECT_EQ(w.completed, c.completed);
        EXPECT_EQ(w.failed, c.failed);
        const size_t loads = a.gma->rvInterLoads.size();
        a.m.w->runFor(2.5);
        EXPECT_EQ(a.gma->rvInterLoads.size(), loads + 1);
        EXPECT_EQ(r.retryAttempt, 1);
    }
}

TEST(RewardedInterstitial, ALoadFailureSchedulesNothing) {
    AdsWorld a(true);
    a.v().enabelRVInterAds();
    a.m.w->frames(1);
    a.rvInter().loadAdmobRVInter();
    // A null ad together with an error is how the load callback reports failure.
    a.gma->rvInterLoads.back().callback(nullptr, snipwell::gma::AdError{2, "Network error"});
    EXPECT_TRUE(a.m.logged("rewarded interstitial ad failed to load an ad with error : Network error"));
    // Nearly twice the longest wait of 64 s, so a reload scheduled at any step would have
    // appeared.
    a.m.w->runFor(120);
    EXPECT_EQ(a.gma->rvInterLoads.size(), 1u);
    EXPECT_FALSE(a.v().isRewardedInterestitialAvailble());
}

TEST(RewardedInterstitial, ACloseDeliveredTwiceForOneShowRunsOneCallback) {
    for (bool rewarded : {true, false}) {
        SCOPED_TRACE(rewarded ? "rewarded" : "closed early");
        AdsWorld a(true);
        a.v().isRVInterAdmob = true;
        a.v().enabelRVInterAds();
        a.m.w->frames(1);
        a.rvInter().loadAdmobRVInter();
        auto ad = a.gma->fillRVInter();
        Watch w;
        a.v().showRVInter("spin", w.done(), w.fail());
        ad->OnAdFullScreenContentOpened.raise();
        if (rewarded) ad->onReward({"spin", 1});
        ad->OnAdFullScreenContentClosed.raise();
        // The second close comes before any frame, while the outcome of the first is still
        // undelivered. Two frames then give a wrongly queued second callback time to run.
        ad->OnAdFullScreenContentClosed.raise();
        a.m.w->frames(2);
        EXPECT_EQ(w.completed, rewarded ? 1 : 0);
        EXPECT_EQ(w.failed, rewarded ? 0 : 1);
    }
}

}  // namespace
