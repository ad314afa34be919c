// Interstitials on both networks: the time gap, readiness as a load trigger, MAX retries, closes,
// paid impressions, and callbacks that come twice, late or never.

#include <gtest/gtest.h>

#include "ads_world.h"

namespace {

using monetization_test::AdsWorld;

// A show refused for time still stores its callback. The next close event runs it, even though no
// ad was shown by this call.
TEST(Interstitials, TheTimeGapRefusesWithoutALoadButKeepsTheCallbackForTheNextClose) {
    AdsWorld a;  // MAX
    // Stamping the last ad with the current time makes the elapsed time zero, which falls inside
    // the gap.
    a.v().lastAdShownTime = a.v().utcNow();
    int closed = 0;
    EXPECT_FALSE(a.inter().ShowInterestitial([&] { ++closed; }));
    EXPECT_TRUE(a.m.logged("Cannot Show Ads because of time."));
    // Asking for readiness without an ad would start a load, so a count of zero shows that the gap
    // refuses before readiness is asked.
    EXPECT_EQ(a.max->count("LoadInterstitial max-inter"), 0u);
    a.max->Interstitial.OnAdHiddenEvent.raise("max-inter", {});
    EXPECT_EQ(closed, 1);
}

// Asking is not a pure query: each call that finds no ad requests one. Callers that poll it every
// frame would send a request every frame.
TEST(Interstitials, EveryReadinessQueryWithNoAdStartsALoadOnEitherNetwork) {
    for (bool admob : {false, true}) {
        SCOPED_TRACE(admob ? "AdMob" : "MAX");
        AdsWorld a(admob);
        EXPECT_FALSE(a.v().isInterestitialAvailable());
        EXPECT_FALSE(a.v().isInterestitialAvailable());
        const size_t loads = admob ? a.gma->interLoads.size() : a.max->count("LoadInterstitial max-inter");
        // The first load is still unanswered at the second query, and a second one goes out all
        // the same, so a pending load does not hold back another.
        EXPECT_EQ(loads, 2u);
        EXPECT_EQ(a.reports("AdRequest", "Interestitial"), 2u);
    }
}

// The wait doubles from 2 seconds with each failure and stops growing at 64, which the sixth
// failure reaches. Successful loads in between do not shorten it.
TEST(Interstitials, MaxRetriesWaitTwoToSixtyFourSecondsOverTheRunAndFreezeWithTime) {
    AdsWorld a;
    const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (double delay : expected) {
        a.max->Interstitial.OnAdLoadFailedEvent.raise("max-inter", monetization_test::noFill());
        EXPECT_EQ(a.inter().retryDelay, delay);
        const size_t before = a.max->count("LoadInterstitial max-inter");
        // Brackets the retry half a second on each side: for a delay of 2, nothing has been sent
        // at 1.5 seconds and exactly one load has been sent at 2.5.
        a.m.w->runFor(delay - 0.5);
        EXPECT_EQ(a.max->count("LoadInterstitial max-inter"), before);
        a.m.w->runFor(1.0);
        EXPECT_EQ(a.max->count("LoadInterstitial max-inter"), before + 1);
        a.max->Interstitial.OnAdLoadedEvent.raise("max-inter", {});  // a success resets nothing
    }
    EXPECT_TRUE(a.m.logged("InterHandleFailedToReceiveAd event received with message: No Fill"));
    // The retry timer follows scaled time, so a scale of 0 holds it. The 200 seconds run below are
    // well past the 64-second maximum, so a timer on real time would have fired.
    a.m.w->world->setTimeScale(0);
    a.max->Interstitial.OnAdLoadFailedEvent.raise("max-inter", monetization_test::noFill());
    const size_t frozen = a.max->count("LoadInterstitial max-inter");
    a.m.w->runFor(200);
    EXPECT_EQ(a.max->count("LoadInterstitial max-inter"), frozen);
}

TEST(Interstitials, AnAdmobLoadErrorSchedulesNoRetry) {
    AdsWorld a(true);
    a.inter().loadInterestitials();
    a.gma->interLoads.back().callback(nullptr, snipwell::gma::AdError{3, "No fill."});
    EXPECT_TRUE(a.m.logged("AdmobInterHandleFailedToReceiveAd event received with message: No fill."));
    // 120 seconds is longer than the longest MAX wait of 64, so a retry using the same delays
    // would show up as a second load.
    a.m.w->runFor(120);
    EXPECT_EQ(a.gma->interLoads.size(), 1u);
}

// Runs one show and close on each network and expects the same results, apart from timing: the
// AdMob close is put off to the next frame, while the MAX close acts inside the event.
TEST(Interstitials, AnAdmobCloseRunsTheCallbackInTheNextFrameAndAMaxCloseAtOnce) {
    for (bool admob : {false, true}) {
        SCOPED_TRACE(admob ? "AdMob" : "MAX");
        AdsWorld a(admob);
        std::shared_ptr<monetization_test::FakeInterstitial> ad;
        if (admob) {
            a.inter().loadInterestitials();
            ad = a.gma->fillInter();
        } else {
            a.max->setReady("max-inter", true);
        }
        int closed = 0;
        EXPECT_TRUE(a.v().ShowInterestitial("level_end", [&] { ++closed; }));
        EXPECT_TRUE(a.v().isOpenAdsPaused());
        // Set by hand because the fakes raise no event when shown. Without it the later check that
        // a close clears the flag would prove nothing.
        a.v().AdShowingAtTheMoment = true;
        const auto before = a.v().lastAdShownTime;
        // Moves the clock on by a second, so that the time stamped at the close is strictly later
        // than the one saved above.
        a.m.w->app->advanceUtcMilliseconds(1000);
        if (admob) {
            EXPECT_EQ(ad->shows, 1);
            ad->OnAdFullScreenContentClosed.raise();
            // Still 0 straight after the event: the AdMob handler has only been queued, and the
            // frame that follows runs it.
            EXPECT_EQ(closed, 0);
            a.m.w->frames(1);
        } else {
            EXPECT_EQ(a.max->count("ShowInterstitial max-inter"), 1u);
            a.max->Interstitial.OnAdHiddenEvent.raise("max-inter", {});
        }
        EXPECT_EQ(closed, 1);
        EXPECT_GT(a.v().lastAdShownTime, before);
        EXPECT_FALSE(a.v().AdShowingAtTheMoment);
        // AdMob counts the explicit load and the one started by the close, giving 2. On MAX the ad
        // was simply marked ready, so only the load after the close counts.
        EXPECT_EQ(a.reports("AdRequest", "Interestitial"), admob ? 2u : 1u);  // the next ad is on its way
        // The close does not have to lift the app-open pause at once. It has to be gone by the end
        // of these 16 seconds.
        a.m.w->runFor(16);
        EXPECT_FALSE(a.v().isOpenAdsPaused());
        // A second close (a duplicate callback) finds no callback left to run.
        if (admob)
            ad->OnAdFullScreenContentClosed.raise();
        else
            a.max->Interstitial.OnAdHiddenEvent.raise("max-inter", {});
        // Gives a queued AdMob handler the chance to run. Without this frame the count would stay
        // at 1 even if the duplicate close did call back.
        a.m.w->frames(1);
        EXPECT_EQ(closed, 1);
    }
}

// A failed show differs from a close: it runs no callback and requests no new ad, but the app-open
// pause still has to end.
TEST(Interstitials, AShowWithNoReadyAdFailsAndLoadsAndAShowFailureOnlyReleasesThePause) {
    AdsWorld a(true);
    int closed = 0;
    EXPECT_FALSE(a.v().ShowInterestitial("menu", [&] { ++closed; }));
    EXPECT_TRUE(a.m.logged("Inter Ad Failed to Show."));
    // The refused show asked for this load, and the fill below answers it. The same count is
    // checked again after the show failure to prove that the failure added none.
    EXPECT_EQ(a.gma->interLoads.size(), 1u);
    auto ad = a.gma->fillInter();
    EXPECT_TRUE(a.v().ShowInterestitial("menu", nullptr));
    ad->OnAdFullScreenContentFailed.raise({4, "Mediation show error"});
    a.m.w->frames(1);
    EXPECT_TRUE(a.m.logged("AdmobInterHandleAdFailedToShowAd event received with error: Mediation show error"));
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(a.gma->interLoads.size(), 1u);
    a.m.w->runFor(16);
    EXPECT_FALSE(a.v().isOpenAdsPaused());
}

// Remote configuration may move interstitials to MAX after the manager's first frame: its MAX
// handlers must run all the same.
TEST(Interstitials, MaxHandlersRunAfterALaterSwitchFromAdmobToMax) {
    AdsWorld a(true);
    // Switches the network on a manager that was built for AdMob, so the MAX events below reach it
    // only if it subscribed to them regardless of the setting.
    a.v().areIntertitialsAdmob = false;
    a.max->setReady("max-inter", true);
    int closed = 0;
    EXPECT_TRUE(a.v().ShowInterestitial("level_end", [&] { ++closed; }));
    a.max->Interstitial.OnAdDisplayedEvent.raise("max-inter", {});
    a.max->Interstitial.OnAdRevenuePaidEvent.raise("max-inter",
                                                   {"max-inter", "INTER", "AppLovin", "", "", "", 0.01, "exact"});
    a.max->Interstitial.OnAdHiddenEvent.raise("max-inter", {});
    EXPECT_EQ(closed, 1);
    // Exactly one report of each kind also shows that the handlers were subscribed once. A second
    // subscription would double these counts and bring the retry attempt below to 2.
    EXPECT_EQ(a.reports("AdImpression", "Interestitial"), 1u);
    EXPECT_EQ(a.reports("AdPaid", "Interestitial"), 1u);
    a.m.w->runFor(16);
    EXPECT_FALSE(a.v().isOpenAdsPaused());
    a.max->Interstitial.OnAdLoadFailedEvent.raise("max-inter", monetization_test::noFill());
    EXPECT_EQ(a.inter().retryAttempt, 1);
}

TEST(Interstitials, PaidImpressionsReachEveryReportAndAMaxOneWithoutFirebaseSkipsOnlyFirebase) {
    AdsWorld a;
    // Turns off only the Firebase path. The empty analytics list and the single AppsFlyer revenue
    // below show that the other reports do not depend on it.
    a.m.firebase()._FirebaseOkToUse = false;
    a.m.firebase().SDKsessionNumber = 1;
    a.max->Interstitial.OnAdRevenuePaidEvent.raise("max-inter",
                                                   {"max-inter", "INTER", "AppLovin", "", "", "", 0.02, "exact"});
    EXPECT_TRUE(a.v().AdShowingAtTheMoment);
    EXPECT_TRUE(a.m.logged("OnAdRevenuePaidEvent done"));
    EXPECT_TRUE(a.m.analytics->events.empty());
    EXPECT_EQ(a.m.appsFlyer->revenues.size(), 1u);
    // The match is on the whole line, so it also requires that the ByteBrew event carries no
    // parameters.
    EXPECT_NE(std::find(a.m.byteBrew->calls.begin(), a.m.byteBrew->calls.end(), "custom D0_Inter_Imp"),
              a.m.byteBrew->calls.end());

    // Building another world resets the process-wide state, so everything about the first one is
    // checked before this point and the session number has to be set again.
    AdsWorld b(true);
    b.m.firebase().SDKsessionNumber = 1;
    b.inter().loadInterestitials();
    auto ad = b.gma->fillInter();
    ad->OnAdPaid.raise({25000, "USD", snipwell::gma::PrecisionType::Precise});
    EXPECT_EQ(b.reports("AdPaid", "Interestitial"), 1u);
    EXPECT_EQ(b.events("D0_Inter_Imp"), 1u);
    EXPECT_EQ(b.m.appsFlyer->revenues.size(), 1u);
}

TEST(Interstitials, ALoadAnsweredAfterTheManagerIsGoneIsDropped) {
    AdsWorld a(true);
    a.inter().loadInterestitials();
    // Taking the callback out of the list lets the test hold it beyond the manager's life. The
    // stored entry is left moved-from, so fillInter must not be used on it afterwards.
    auto late = std::move(a.gma->interLoads.back().callback);
    a.inter().destroy();
    // Lets a frame pass after destroy() before the answer arrives, so the callback runs when its
    // manager is already gone.
    a.m.w->frames(1);
    late(std::make_shared<monetization_test::FakeInterstitial>("gma-inter"), std::nullopt);
    EXPECT_FALSE(a.m.logged("AdmobInterHandleAdLoaded event received"));
}

}  // namespace
