// The layer's start-up from the first frame to the main menu: consent, Firebase and the remote
// values, the network start by the selected app-open manager, the start-up ad and its wait.

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/input/app_focus.h"
#include "monetization/ads/admob_banners.h"
#include "monetization/ads/admob_rv_inter.h"
#include "monetization/ads/max_banners.h"
#include "platform/firebase/simulated_analytics.h"
#include "startup_world.h"

using monetization_test::fastSandbox;
using monetization_test::param;
using monetization_test::startupScene;
using monetization_test::StartupWorld;
using monetization_test::templateWith;

namespace {

// Builds a setup from remote values and sandbox settings. `parameters` is a list of param()
// entries that callers join with commas, and an empty string serves no values. `sandboxExtra` is
// raw JSON members, such as a "max" or "consent" block, handed to the fast sandbox.
StartupWorld::Setup serving(const std::string& parameters, const std::string& sandboxExtra = "") {
    StartupWorld::Setup s;
    s.remoteTemplate = templateWith(parameters);
    s.sandbox = fastSandbox(sandboxExtra);
    return s;
}

}  // namespace

TEST(Startup, FreshStartShowsTheStartupAdThenTheMenuAndMovesThePastAdTimer) {
    StartupWorld s;
    s.frame();  // first frame: reset and consent request
    EXPECT_TRUE(s.facade().firstFrameDone());
    EXPECT_TRUE(s.logged("Start Method Called."));
    EXPECT_EQ(s.w->app->sleepTimeout(), engine::kSleepNever);
    s.initVantrel();
    // Holds right after the call, before the test has waited for the fetch or for a network to
    // start.
    EXPECT_TRUE(s.facade().isSDKInitialized());

    // A prefix match is used because the rest of the line varies. The wait is an ASSERT, since
    // each later check depends on the fetch having finished.
    ASSERT_TRUE(s.runUntil([&] { return s.loggedStarting("FirebaseFetchData:Complete"); }, 5));
    EXPECT_TRUE(s.firebase().isFirebaseOkToUse());
    EXPECT_TRUE(s.logged("User Session No is 1"));
    EXPECT_TRUE(s.logged("Firebase Default Set Values Funtion is Null, is this intentional?"));
    // The layer registers its own defaults even though no function supplying them was set, as the
    // line logged just before shows.
    EXPECT_EQ(s.firebase().defaults.size(), 22u);
    ASSERT_TRUE(s.runUntil([&] { return s.maxOpenAds().isShowingOpenAd; }, 5));
    EXPECT_TRUE(s.logged("Max SDK Initted."));
    EXPECT_TRUE(s.logged("Displayed app open ad"));
    // The menu loads behind the start-up ad.
    EXPECT_EQ(s.scene(), "UIMainMenu");
    ASSERT_TRUE(s.runUntil([&] { return !s.maxOpenAds().isShowingOpenAd; }, 5));
    EXPECT_TRUE(s.logged("Closed app open ad"));
    // The time of the last ad is put back by adTimerInter, so the gap already counts as served:
    // with a gap of 60 s, secondsSinceLastAd() reads about 60 straight after the close.
    EXPECT_TRUE(s.logged("Setting LAST at HandleAdDidDismissFullScreenContent if "));
    // A start-up ad leaves the interstitial free to follow at once.
    EXPECT_NEAR(s.secondsSinceLastAd(), s.facade().adTimerInter, 0.2);
    s.frame();
    EXPECT_FALSE(s.facade().OpenAdBG.get()->activeSelf());
}

TEST(Startup, ASecondInitVantrelOnlyLogsTheVersionAgain) {
    StartupWorld s;
    s.frame();
    bool called = false;
    s.facade().setSDKInitCallback([&] { called = true; });
    s.initVantrel();
    s.initVantrel();
    int versionLines = 0, sdkInfo = 0;
    // Lines are counted by exact text, because logged() would tell only that a line is there and
    // not how often.
    for (const auto& l : s.w->console.lines()) {
        if (l.text == "SDK VERSION: " + s.facade().version()) ++versionLines;
        if (l.text == "Vantrel: App Update is Disabled.") ++sdkInfo;
    }
    // Both calls log the version, but the rest of initialisation runs for the first one only.
    EXPECT_EQ(versionLines, 2);
    EXPECT_EQ(sdkInfo, 1);
    // No banner on init and none asked for early: the success callback never runs.
    EXPECT_FALSE(called);
}

TEST(Startup, InitVantrelBeforeTheFacadesFirstFrameStillRunsTheResetFirst) {
    StartupWorld s;
    // The init component starting first must not have its gates cleared by the facade's reset.
    s.initVantrel();
    // True although no frame has run yet: initVantrel performs the facade's first-frame work
    // itself.
    EXPECT_TRUE(s.facade().firstFrameDone());
    s.frame();
    // Checked after the real first frame, which would have cleared these flags had the reset run
    // again.
    EXPECT_TRUE(s.facade().AdsSDKInitialized);
    EXPECT_TRUE(s.facade().SDKInitCallSent);
    int starts = 0;
    for (const auto& l : s.w->console.lines())
        if (l.text == "Vantrel: Start Method Called.") ++starts;
    // The early run takes the place of the one on the first frame, so the line appears once.
    EXPECT_EQ(starts, 1);
}

TEST(Startup, ConsentThatForbidsAdsStartsNothing) {
    StartupWorld s(serving("", R"("consent": {"status": "Required", "userDeclines": true, "latency": 0.05})"));
    s.frame();
    s.initVantrel();
    // Twice the limit within which other tests see Firebase come up, so its absence is a result
    // and not a matter of timing.
    s.run(10);
    EXPECT_FALSE(s.logged("User Session No is 1"));
    EXPECT_FALSE(s.firebase().isFirebaseOkToUse());
    EXPECT_FALSE(s.logged("Max SDK Initted."));
    EXPECT_EQ(s.scene(), "Init");  // the start-up scene's own timer moves on, not the layer
}

TEST(Startup, ConsentErrorsStillStartFirebase) {
    // One error comes from the consent update, the other from the form. Neither is a refusal, so
    // start-up goes on, unlike the declined form in the test above.
    for (const char* consent : {R"("consent": {"updateError": 2, "latency": 0.05})",
                                R"("consent": {"status": "Required", "formError": 1, "latency": 0.05})"}) {
        SCOPED_TRACE(consent);
        StartupWorld s(serving("", consent));
        s.frame();
        s.initVantrel();
        EXPECT_TRUE(s.runUntil([&] { return s.firebase().isFirebaseOkToUse(); }, 5));
    }
}

TEST(Startup, ServerTimerAndTestModeReachTheFacade) {
    StartupWorld s(serving(param("SDK_adTimerInter", "60") + "," + param("SDKTestMode", "true")));
    s.frame();
    s.initVantrel();
    ASSERT_TRUE(s.runUntil([&] { return s.loggedStarting("FirebaseFetchData:Complete"); }, 5));
    EXPECT_EQ(s.facade().adTimerInter, 60);
    // Test mode replaces the configured units with AdMob's public sample units, one for each
    // format.
    EXPECT_EQ(s.facade().AdmobOpenAdID, "ca-app-pub-3940256099942544/3419835294");
    EXPECT_EQ(s.facade().AdmobInterID, "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(s.facade().AdmobRVInterID, "ca-app-pub-3940256099942544/5354046379");
    // Once the fetch completes, the last-ad time is put back by the new gap of 60 s, so the first
    // interstitial needn't wait. The tolerance covers the time that passes up to the check.
    EXPECT_NEAR(s.secondsSinceLastAd(), 60, 1.0);
    EXPECT_TRUE(s.logged("Setting LAST at Fetch Complete."));
}

TEST(Startup, ARemoteWaitOf12SecondsHoldsTheSplashUntilThen) {
    // The app-open ad never fills within the wait: only the scene wait leaves the splash.
    StartupWorld s(serving(param("SDKmaxWaitToShowOpenAd", "12"), R"("max": {"latency": 60, "initLatency": 0.05})"));
    s.frame();
    s.initVantrel();
    ASSERT_TRUE(s.runUntil([&] { return s.loggedStarting("FirebaseFetchData:Complete"); }, 5));
    EXPECT_FLOAT_EQ(s.facade().maxWaitToShowOpenAd, 12.0f);
    // Brackets the wait: the splash is still up 11.5 s after the fetch and gone by 12.5 s. The
    // half-second margins absorb the small difference between the end of the fetch and the start
    // of the wait.
    s.run(11.5);
    EXPECT_EQ(s.scene(), "Init");
    s.run(1.0);
    EXPECT_EQ(s.scene(), "UIMainMenu");
    EXPECT_TRUE(s.logged("Scene Switched after Waiting for Ad. 12S"));
}

TEST(Startup, OpenAdsOffOrTheSessionGateLoadTheMenuAtOnce) {
    struct Case {
        const char* name;
        std::string parameters;
        const char* line;
    };
    // Two separate gates with the same result. In the second case a fresh start is session 1,
    // which is below the threshold of 3.
    for (const Case& c : {Case{"off", param("SDKEnableOpenAds", "false"), "Open Ads are disabled. Cannot Show."},
                          Case{"session", param("SDKSessionNumberToShowOpenAdFrom", "3"),
                               "OpenAds are Disabled because of Session Numbers."}}) {
        SCOPED_TRACE(c.name);
        StartupWorld s(serving(c.parameters));
        s.frame();
        s.initVantrel();
        // The decision is made once the network has started, so the two frames that follow are
        // enough for the scene change.
        ASSERT_TRUE(s.runUntil([&] { return s.logged("Max SDK Initted."); }, 5));
        s.frame();
        s.frame();
        EXPECT_EQ(s.scene(), "UIMainMenu");
        EXPECT_TRUE(s.logged(c.line));
        // The ad isn't merely kept from showing: no load is requested either.
        EXPECT_FALSE(s.logged("Call sent to load OpenAds."));
    }
}

TEST(Startup, AStartupAdLoadingAfterTheSplashWasLeftStaysForTheNextReturn) {
    // The 4 s ad latency opens a gap between the load request and its answer, in which the test
    // can leave the splash.
    StartupWorld s(serving(param("SDKMultipleOpenAds", "true"), R"("max": {"latency": 4, "initLatency": 0.05})"));
    s.frame();
    s.initVantrel();
    ASSERT_TRUE(s.runUntil([&] { return s.logged("Call sent to load OpenAds."); }, 5));
    s.w->world->scenes().loadScene("UIMainMenu");  // the start-up scene's own timer
    s.frame();
    ASSERT_TRUE(s.runUntil([&] { return s.maxOpenAds().IsOpenAdAvailable(); }, 6));
    // Gives a loaded ad time to show by mistake over the menu.
    s.run(0.5);
    EXPECT_FALSE(s.maxOpenAds().isShowingOpenAd);
    // An ad that only loaded must not use up the start-up show.
    EXPECT_FALSE(s.maxOpenAds().openAdIsShownOnceOnStart);
    // Back from the background more than 30 s after launch: the kept ad shows.
    s.w->app->advanceUtcMilliseconds(40'000);
    s.facade().onApplicationFocus(false);
    s.facade().onApplicationFocus(true);
    EXPECT_TRUE(s.logged("Showing OpenAd on State Changed."));
    EXPECT_EQ(s.facade().Placeholder_OpenAd, "OnResume");
    EXPECT_TRUE(s.runUntil([&] { return s.maxOpenAds().isShowingOpenAd; }, 2));
}

TEST(Startup, ReturnToTheAppGates) {
    StartupWorld s(serving(param("SDKMultipleOpenAds", "true")));
    s.frame();
    s.initVantrel();
    // The start-up ad is played to its end first, since the gates below are measured from its
    // close.
    ASSERT_TRUE(s.runUntil([&] { return s.maxOpenAds().isShowingOpenAd; }, 6));
    ASSERT_TRUE(s.runUntil([&] { return !s.maxOpenAds().isShowingOpenAd; }, 6));
    s.run(2);  // the reload after the close
    auto& f = s.facade();
    auto& m = s.maxOpenAds();
    // Leaves the app and returns, then tells whether that return asked for an ad. Clearing the
    // flag first keeps an earlier request from counting, and as no frame runs, no ad opens between
    // one gate and the next.
    const auto back = [&] {
        m.flg_showOpenAd = false;
        f.onApplicationFocus(false);
        f.onApplicationFocus(true);
        return m.flg_showOpenAd;
    };
    // lastAdShownTime was put back by adTimerInter (0): within 30 s of the start-up ad, none.
    EXPECT_FALSE(back());
    // Passes the 30 s gate, so from here on each refusal can come only from the condition set just
    // before it.
    s.w->app->advanceUtcMilliseconds(31'000);
    f.AdShowingAtTheMoment = true;
    EXPECT_FALSE(back());
    f.AdShowingAtTheMoment = false;
    f.pauseOpenAdsTemporarily();
    EXPECT_FALSE(back());
    EXPECT_TRUE(s.logged("Cannot Show Open Ads because they are Temporarily Disabled."));
    f.enableOpenAdsWhichWereTemporarilyPaused();
    // The pause ends about 15 s after its release: 14.5 s later a return is still refused, and one
    // second after that it is accepted.
    s.run(14.5);
    EXPECT_FALSE(back());
    s.run(1.0);
    EXPECT_TRUE(back());
}

TEST(Startup, AllFullScreenFormatsOnAdmobNeverStartMax) {
    // Banners are left on MAX on purpose: they alone must not bring that SDK up.
    StartupWorld s(serving(param("SDKisOpenAdsAdmob", "true") + "," + param("SDKareIntertitialsAdmob", "true") + "," +
                           param("SDKareRewardedAdmob", "true") + "," + param("SDKisBannerAdmob", "false")));
    s.frame();
    s.initVantrel();
    ASSERT_TRUE(s.runUntil([&] { return s.admobOpenAds().isShowingOpenAd; }, 6));
    EXPECT_TRUE(s.logged("Admob SDK Initted."));
    EXPECT_TRUE(s.logged("Inters & RV from Admob."));
    // Leaves time for a late start of MAX, so the two checks below don't pass just by looking too
    // early.
    s.run(3);
    EXPECT_FALSE(s.logged("Max SDK Initted."));
    EXPECT_FALSE(s.platform->appLovinMax().IsInitialized());
    // Request reports of AdMob ads carry no placement, the app-open ad's included.
    size_t openAdRequests = 0;
    for (const auto& e : s.platform->analytics().logged()) {
        // The fallback here is an empty string, which drops events without a format. The one used
        // for Placeholder is "?", so a missing parameter fails the check while an empty one
        // passes.
        if (e.name != "AdRequest" || e.parameters.value("AdFormat", "") != "OpenAd") continue;
        ++openAdRequests;
        EXPECT_EQ(e.parameters.value("Placeholder", "?"), "");
    }
    // Without this the loop would pass even if no app-open request had been reported.
    EXPECT_GE(openAdRequests, 1u);
}

TEST(Startup, AnExpiredAdIsNotAvailable) {
    // With open ads disabled the start-up neither loads nor shows one, so the ad under test is the
    // one requested by hand below.
    StartupWorld s(serving(param("SDKisOpenAdsAdmob", "true") + "," + param("SDKEnableOpenAds", "false")));
    s.frame();
    s.initVantrel();
    ASSERT_TRUE(s.runUntil([&] { return s.logged("Admob SDK Initted."); }, 5));
    auto& m = s.admobOpenAds();
    m.LoadOpenAds();
    ASSERT_TRUE(s.runUntil([&] { return m.appOpenAd != nullptr; }, 3));
    EXPECT_TRUE(m.IsOpenAdAvailable());
    // Four hours is 14,400,000 ms. Nothing but the clock changes, so availability has to depend on
    // the age of the ad as well as on there being one.
    s.w->app->advanceUtcMilliseconds(4LL * 3600 * 1000);
    EXPECT_FALSE(m.IsOpenAdAvailable());
    // Asking to show the expired ad requests a new load instead.
    m.showOpenAds();
    EXPECT_TRUE(m.flg_LoadOpenAd);
    EXPECT_TRUE(s.logged("Open Ad is not Available at the moment."));
}

TEST(Startup, AFailureToPresentLoadsTheMenuAndDoesNotReload) {
    StartupWorld s(serving("", R"("max": {"latency": 0.05, "initLatency": 0.05})"));
    s.frame();
    s.initVantrel();
    ASSERT_TRUE(s.runUntil([&] { return s.logged("Call sent to load OpenAds."); }, 5));
    auto& m = s.maxOpenAds();
    // The network reports a display failure for the start-up ad.
    m.flg_stopSceneWait = false;
    snipwell::max::ErrorInfo error;
    error.Code = -4205;
    error.Message = "display failed";
    // Raised by hand with the configured unit id. The handler runs inside the call, so the state
    // is checked at once, while the scene change is given two frames.
    s.platform->appLovinMax().AppOpen.OnAdDisplayFailedEvent.raise("max-open-unit", error, snipwell::max::AdInfo{});
    EXPECT_FALSE(m.isShowingOpenAd);
    EXPECT_TRUE(s.logged("Failed to present the ad (reason: {0}) display failed"));
    s.frame();
    s.frame();
    EXPECT_EQ(s.scene(), "UIMainMenu");
    // A presentation failure leaves the load flag down, so no replacement is requested.
    EXPECT_FALSE(m.flg_LoadOpenAd);
}

TEST(Startup, TheNetworksStartThenEachFormatLoadsOnItsOwnNetwork) {
    struct Case {
        const char* name;
        std::string parameters;
        // These events must appear in this order, but others may stand between them; those in
        // `never` must not occur anywhere in the run.
        std::vector<std::string> inOrder;
        std::vector<std::string> never;
        bool rewardedInterstitials = false;
    };
    const std::string on = "true";
    // The network serving app-open ads starts first. The other one follows only if some
    // full-screen format is assigned to it, which is why the last case never starts MAX.
    const Case cases[] = {
        {"nothing configured: MAX for everything",
         "",
         {"max InitializeSdk", "max OnSdkInitializedEvent", "max LoadInterstitial", "max LoadRewardedAd",
          "max LoadAppOpenAd"},
         {"admob Initialize", "admob LoadInterstitialAd", "admob LoadRewardedAd", "admob LoadRewardedInterstitialAd"}},
        {"AdMob first, interstitials on AdMob, rewarded on MAX",
         param("SDKisOpenAdsAdmob", on) + "," + param("SDKareIntertitialsAdmob", on),
         {"admob Initialize", "admob Initialize.onInitialized", "admob LoadInterstitialAd", "max InitializeSdk",
          "max OnSdkInitializedEvent", "max LoadRewardedAd"},
         {"max LoadInterstitial", "admob LoadRewardedAd", "admob LoadRewardedInterstitialAd"}},
        {"MAX first, rewarded and rewarded interstitials on AdMob",
         param("SDKareRewardedAdmob", on) + "," + param("isRVInterAdmob", on),
         {"max InitializeSdk", "max OnSdkInitializedEvent", "max LoadInterstitial", "admob Initialize",
          "admob Initialize.onInitialized", "admob LoadRewardedAd", "admob LoadRewardedInterstitialAd"},
         {"max LoadRewardedAd", "admob LoadInterstitialAd"},
         true},
        {"everything full-screen on AdMob",
         param("SDKisOpenAdsAdmob", on) + "," + param("SDKareIntertitialsAdmob", on) + "," +
             param("SDKareRewardedAdmob", on),
         {"admob Initialize.onInitialized", "admob LoadInterstitialAd", "admob LoadRewardedAd"},
         {"max InitializeSdk", "max LoadInterstitial", "max LoadRewardedAd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartupWorld s(serving(c.parameters));
        s.frame();
        s.initVantrel();
        ASSERT_TRUE(s.runUntil([&] { return s.scene() == "UIMainMenu"; }, 10));
        // Gives the requests made during start-up time to be answered before availability is
        // checked.
        s.run(1);
        const auto events = s.events();
        int at = -1;
        for (const auto& e : c.inOrder) {
            // Searching from the position after the last match enforces the order. With events A,
            // C, B and the expected order A, B, C, A is found at 0 and B at 2, and C is then
            // reported missing. After a miss `at` stays put, so the remaining steps are still
            // checked.
            const int next = StartupWorld::indexOf(events, e, at + 1);
            EXPECT_GE(next, 0) << e << " missing after the step before it";
            if (next >= 0) at = next;
        }
        for (const auto& e : c.never) EXPECT_EQ(StartupWorld::indexOf(events, e), -1) << e;
        // The loads were answered: the first requests of the game find their ads.
        EXPECT_TRUE(s.facade().isInterestitialAvailable());
        EXPECT_TRUE(s.facade().isRewardedVideoAvailable());
        // Only the case that sets isRVInterAdmob expects this format to be ready.
        EXPECT_EQ(s.facade().isRewardedInterestitialAvailble(), c.rewardedInterstitials);
    }
}

TEST(Startup, FormatManagersMissingFromTheSceneAreLoggedAndTheMenuStillComes) {
    StartupWorld::Setup setup;
    // Same start-up scene, but without the interstitial and rewarded managers the test expects to
    // be reported.
    setup.scene = startupScene("", true, false);
    StartupWorld s(setup);
    s.frame();
    s.initVantrel();
    // A missing manager costs its own format only; start-up has to run on to the menu.
    ASSERT_TRUE(s.runUntil([&] { return s.scene() == "UIMainMenu"; }, 10));
    EXPECT_TRUE(s.logged("InterestitialsManager is missing"));
    EXPECT_TRUE(s.logged("RVManager is missing"));
}

TEST(Startup, BannersHiddenForAnAppOpenAdComeBackWhereTheyWere) {
    StartupWorld s(serving(param("SDKMultipleOpenAds", "true")));
    s.frame();
    s.initVantrel();
    // The start-up ad is let through first, so the later one counts as a return to the app and
    // follows the rules for that.
    ASSERT_TRUE(s.runUntil([&] { return s.maxOpenAds().isShowingOpenAd; }, 6));
    ASSERT_TRUE(s.runUntil([&] { return !s.maxOpenAds().isShowingOpenAd; }, 6));
    auto& f = s.facade();
    // The AdMob and MAX positions differ on purpose, so the position checked after the ad shows
    // that MAX's own argument was kept.
    f.ShowBanner("MainMenu", snipwell::gma::AdSize::Banner(), snipwell::gma::AdPosition::Top,
                 snipwell::max::BannerPosition::BottomCenter, false, true);
    f.showBigBanner("GamePlay", snipwell::gma::AdPosition::Center, snipwell::max::AdViewPosition::Centered);
    ASSERT_TRUE(s.runUntil([&] { return f.bannerBeingShown && f.BigbannerBeingShown; }, 3));
    // Fetches the event list anew on each call, so the same counter can be compared before and
    // after the ad.
    const auto count = [&](const std::string& e) {
        const auto events = s.events();
        return std::count(events.begin(), events.end(), e);
    };
    EXPECT_EQ(count("max ShowBanner"), 1);
    EXPECT_EQ(count("max ShowMRec"), 1);

    // Away and back as the window (or a headless script) tells it, once the reload after the
    // start-up ad is in.
    s.run(2);
    s.w->app->advanceUtcMilliseconds(40'000);
    // Goes through the engine's focus system instead of calling the facade, so the wiring between
    // the two is covered as well.
    auto& focus = s.w->world->system<engine::AppFocus>();
    focus.injectFocus(false);
    s.frame();
    EXPECT_TRUE(s.logged("The App is in Bckground"));
    focus.injectFocus(true);
    ASSERT_TRUE(s.runUntil([&] { return s.maxOpenAds().isShowingOpenAd; }, 3));
    EXPECT_TRUE(s.logged("Showing OpenAd on State Changed."));
    // These flags remember which banners were up. They are needed because bannerBeingShown is
    // cleared while the ad is open, and they are cleared in turn once the banners are back.
    EXPECT_TRUE(f.OpenAdCheck_BannerBeingShown);
    EXPECT_TRUE(f.OpenAdCheck_BigBannerBeingShown);
    EXPECT_FALSE(f.bannerBeingShown);
    // The banners are destroyed and not just hidden, so bringing them back depends on the stored
    // placements and positions checked below.
    EXPECT_EQ(count("max DestroyBanner"), 1);
    EXPECT_EQ(count("max DestroyMRec"), 1);

    ASSERT_TRUE(s.runUntil([&] { return !s.maxOpenAds().isShowingOpenAd; }, 3));
    // Not the start-up ad: the interstitial time gap counts from this close.
    EXPECT_NEAR(s.secondsSinceLastAd(), 0, 0.2);
    EXPECT_FALSE(f.OpenAdCheck_BannerBeingShown);
    EXPECT_FALSE(f.OpenAdCheck_BigBannerBeingShown);
    // One show from the test's own request and one from the return after the ad closed.
    EXPECT_EQ(count("max ShowBanner"), 2);
    EXPECT_EQ(count("max ShowMRec"), 2);
    EXPECT_EQ(f.Placeholder_Banner, "MainMenu");
    EXPECT_EQ(f.Placeholder_BigBanner, "GamePlay");
    EXPECT_EQ(vantrel::MaxBanners::Instance()->CurrentSimpleBannerPosition,
              snipwell::max::BannerPosition::BottomCenter);
    EXPECT_EQ(vantrel::MaxBanners::Instance()->CurrentBigBannerPosition, snipwell::max::AdViewPosition::Centered);
    // The "being shown" flags come back only some time after the show calls, so they are waited
    // for and not checked at once.
    EXPECT_TRUE(s.runUntil([&] { return f.bannerBeingShown && f.BigbannerBeingShown; }, 3));
}

TEST(Startup, ABannerAskedForBeforeInitialisationShowsAtInitWhereInitPutsIt) {
    StartupWorld s;
    s.frame();
    auto& f = s.facade();
    bool called = false;
    f.setSDKInitCallback([&] { called = true; });
    // Set to the bottom beforehand, so that finding the banner at the top later can only be the
    // work of initVantrel.
    vantrel::AdmobBanners::Instance()->CurrentSimpleBannerPosition = snipwell::gma::AdPosition::Bottom;
    f.ShowBanner("LevelSelection", snipwell::gma::AdSize::Banner(), snipwell::gma::AdPosition::Bottom,
                 snipwell::max::BannerPosition::BottomLeft, false, true);
    // The early request isn't dropped: it is marked here, and initVantrel serves it and clears the
    // mark.
    EXPECT_TRUE(f.bannerCalledBeforeInit);
    s.initVantrel();
    // initVantrel puts the banners at the top before it shows the remembered one.
    EXPECT_EQ(vantrel::AdmobBanners::Instance()->CurrentSimpleBannerPosition, snipwell::gma::AdPosition::Top);
    EXPECT_EQ(vantrel::MaxBanners::Instance()->CurrentSimpleBannerPosition, snipwell::max::BannerPosition::TopCenter);
    EXPECT_FALSE(f.bannerCalledBeforeInit);
    // Serving the early banner is what leads to the success callback; the test of a second
    // initVantrel, where no banner was asked for, sees it never run.
    EXPECT_TRUE(called);
    EXPECT_TRUE(s.logged("Show Banner Called Before Init."));
    const auto events = s.events();
    EXPECT_GE(StartupWorld::indexOf(events, "max CreateBanner"), 0);
    // Only the position is overridden by initialisation; the placement name given with the early
    // request is kept.
    EXPECT_EQ(f.Placeholder_Banner, "LevelSelection");
}

TEST(Startup, WithoutFirebaseTheSceneSwitchesStillLoadRewardedInterstitialsWhileTheirObjectIsOff) {
    // No remote values: the rewarded-interstitial object is never switched on, yet the scene's
    // switch has the start-up load them, and the loaded ad must not be lost.
    StartupWorld::Setup setup;
    // The switch comes from the scene here, because the failed dependency check below means no
    // remote value can supply it.
    setup.scene = startupScene(R"("isRVInterAdmob": true)");
    setup.sandbox = fastSandbox(R"("firebase": {"dependencyStatus": "UnavailableOther", "latency": 0.05})");
    StartupWorld s(setup);
    s.frame();
    s.initVantrel();
    ASSERT_TRUE(s.runUntil([&] { return s.scene() == "UIMainMenu"; }, 10));
    s.run(1);
    // Looks in the console directly because this line is logged without the "Vantrel: " prefix
    // that logged() adds.
    EXPECT_TRUE(s.w->console.has("Could not resolve all Firebase dependencies: UnavailableOther"));
    EXPECT_GE(StartupWorld::indexOf(s.events(), "admob LoadRewardedInterstitialAd"), 0);
    auto* rvInter = vantrel::AdmobRVInter::Instance(*s.w->world);
    ASSERT_NE(rvInter, nullptr);
    // The request alone wouldn't be enough: the answer has to be stored although the object
    // receiving it is off.
    EXPECT_TRUE(rvInter->isRewardedIntertitialAvailable());
}

TEST(Startup, ReturnsToTheAppWithOpenAdsOffOrBelowTheSessionThreshold) {
    struct Case {
        const char* name;
        std::string parameters;
        bool showsOnTheSecondReturn;
    };
    const std::string multiple = param("SDKMultipleOpenAds", "true");
    // Both settings keep the start-up ad away, but they differ on a return: the switch isn't
    // consulted there, whereas the session threshold is, with session 1 against 3.
    for (const Case& c : {Case{"open ads off", param("SDKEnableOpenAds", "false") + "," + multiple, true},
                          Case{"below the session threshold",
                               param("SDKSessionNumberToShowOpenAdFrom", "3") + "," + multiple, false}}) {
        SCOPED_TRACE(c.name);
        StartupWorld s(serving(c.parameters));
        s.frame();
        s.initVantrel();
        ASSERT_TRUE(s.runUntil([&] { return s.scene() == "UIMainMenu"; }, 10));
        auto& f = s.facade();
        auto& m = s.maxOpenAds();
        // Each call puts 40 s on the wall clock, enough for the 30 s gate, then runs half a second
        // so that a requested load or show can finish.
        const auto returnAfter40s = [&] {
            s.w->app->advanceUtcMilliseconds(40'000);
            f.onApplicationFocus(false);
            f.onApplicationFocus(true);
            s.run(0.5);
        };
        // The return path does not look at EnableOpenAds: the first return finds no ad and loads one.
        returnAfter40s();
        EXPECT_FALSE(m.isShowingOpenAd);
        // This line appears only when the return gets as far as trying to show, so it separates
        // "no ad yet" from "refused by the threshold".
        EXPECT_EQ(s.logged("Open Ad is not Available at the moment."), c.showsOnTheSecondReturn);
        returnAfter40s();
        // With open ads off, the ad loaded by the first return is there for the second one.
        EXPECT_EQ(m.isShowingOpenAd, c.showsOnTheSecondReturn);
        if (!c.showsOnTheSecondReturn) {
            EXPECT_TRUE(s.loggedStarting("Cannot Show Open Ads on State Changed."));
            // Below the threshold no app-open ad is even requested, neither at start-up nor on the
            // two returns.
            EXPECT_EQ(StartupWorld::indexOf(s.events(), "max LoadAppOpenAd"), -1);
        }
    }
}
