// Banner strips and big banners on both networks: collapsible extras, the adaptive rule, hides
// that win over late loads, a second AdMob show, clicks and paid impressions.

#include <gtest/gtest.h>

#include "ads_world.h"

namespace {

using monetization_test::AdsWorld;
using snipwell::gma::AdPosition;
using snipwell::gma::AdSize;
using snipwell::max::BannerPosition;

// The caller asks for a collapsible banner in each row, so only the position and the remote switch
// vary. Corners count with their edge, so TopRight gives "top", while Center has no edge and gets
// no extra even with the switch on.
TEST(AdmobBanners, TheCollapsibleExtraFollowsTheBannersOwnPositionAndTheRemoteSwitch) {
    struct Row {
        AdPosition at;
        bool remote;
        const char* extra;  // null: none
    } rows[] = {{AdPosition::Top, true, "top"},
                {AdPosition::TopRight, true, "top"},
                {AdPosition::BottomRight, true, "bottom"},
                {AdPosition::Bottom, true, "bottom"},
                {AdPosition::Center, true, nullptr},
                {AdPosition::Top, false, nullptr}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(snipwell::gma::adPositionName(r.at)) + (r.remote ? " on" : " off"));
        // A new world for each row keeps the view and report counts from adding up.
        AdsWorld a(true);
        a.v().isBannerCollapseable = r.remote;
        // The MAX position stays TopCenter throughout, yet the bottom rows expect "bottom", so the
        // extra must follow the AdMob position.
        a.v().ShowBanner("menu", AdSize::Banner(), r.at, BannerPosition::TopCenter, true, false);
        ASSERT_EQ(a.gma->views.size(), 1u);
        const auto& extras = a.gma->views[0]->request.Extras;
        if (r.extra) {
            ASSERT_EQ(extras.count("collapsible"), 1u);
            EXPECT_EQ(extras.at("collapsible"), r.extra);
        } else {
            EXPECT_TRUE(extras.empty());
        }
        EXPECT_EQ(a.reports("AdRequest", "Banner"), 1u);
    }
}

// Tries all four combinations on each network; only remote and caller both true gives an adaptive
// banner.
TEST(Banners, AdaptiveAppliesOnlyWhenTheRemoteSwitchAndTheCallerAgree) {
    for (bool remote : {false, true}) {
        for (bool caller : {false, true}) {
            SCOPED_TRACE(std::to_string(remote) + std::to_string(caller));
            AdsWorld a(true);
            a.v().isBannerAdaptive = remote;
            a.v().ShowBanner("menu", AdSize::Banner(), AdPosition::Top, BannerPosition::TopCenter, false, caller);
            EXPECT_EQ(a.gma->views.back()->size.adaptive, remote && caller);
            AdsWorld m;
            m.v().isBannerAdaptive = remote;
            m.v().ShowBanner("menu", AdSize::Banner(), AdPosition::Top, BannerPosition::BottomCenter, false, caller);
            const auto calls = m.max->calls();
            const bool adaptive = std::find(calls.begin(), calls.end(),
                                            "SetBannerExtraParameter max-banner adaptive_banner=true") != calls.end();
            const bool black = std::find(calls.begin(), calls.end(),
                                         "SetBannerBackgroundColor max-banner 0.000000 1.000000") != calls.end();
            EXPECT_EQ(adaptive, remote && caller);
            // On MAX the background colour is the counterpart of adaptive: it is set in the other
            // three cases and left out when adaptive applies.
            EXPECT_EQ(black, !(remote && caller));
            EXPECT_EQ(m.max->count("CreateBanner max-banner 7"), 1u);
            EXPECT_EQ(m.max->count("ShowBanner max-banner"), 1u);
        }
    }
}

// A hide stays pending until the next load, which consumes it. If the flag survived that load, the
// following banner would be hidden as well.
TEST(Banners, ALoadArrivingWithAHidePendingHidesAgainAndOnlyMaxStillReportsTheImpression) {
    AdsWorld a(true);
    a.v().ShowBanner("menu", AdSize::Banner(), AdPosition::Top, BannerPosition::TopCenter, false, false);
    auto view = a.gma->views.back();
    a.v().hideBanner();
    EXPECT_TRUE(view->destroyed);
    view->OnBannerAdLoaded.raise();             // late, from the destroyed view: its handlers are gone
    a.admobBanners().SimpleHandleOnAdLoaded();  // as a load that still got through
    EXPECT_FALSE(a.v().bannerHideCallSent);
    EXPECT_FALSE(a.v().bannerBeingShown);
    EXPECT_EQ(a.reports("AdImpression", "Banner"), 0u);

    AdsWorld m;
    m.v().ShowBanner("menu", AdSize::Banner(), AdPosition::Top, BannerPosition::TopCenter, false, false);
    m.v().hideBanner();
    m.max->Banner.OnAdLoadedEvent.raise("max-banner", {});
    // One destroy comes from the hide itself and the second from the late load.
    EXPECT_EQ(m.max->count("DestroyBanner max-banner"), 2u);
    EXPECT_FALSE(m.v().bannerHideCallSent);
    EXPECT_FALSE(m.v().bannerBeingShown);
    EXPECT_EQ(m.reports("AdImpression", "Banner"), 1u);
    // The big banner has its own hide and follows the same rule: a second destroy, and an
    // impression still reported.
    m.v().showBigBanner("pause", AdPosition::BottomLeft, BannerPosition::BottomLeft);
    m.v().hideBigBanner();
    m.max->MRec.OnAdLoadedEvent.raise("max-mrec", {});
    EXPECT_EQ(m.max->count("DestroyMRec max-mrec"), 2u);
    EXPECT_EQ(m.reports("AdImpression", "MedRect"), 1u);
}

// Each show creates a new view, and the old one must lose its handlers, or its late load would
// count as an impression of the new banner.
TEST(AdmobBanners, ASecondShowDestroysTheFirstViewAndOnlyTheNewOneReports) {
    AdsWorld a(true);
    a.v().ShowBanner("menu", AdSize::Banner(), AdPosition::Top, BannerPosition::TopCenter, false, false);
    a.v().ShowBanner("level", AdSize::Banner(), AdPosition::Bottom, BannerPosition::TopCenter, false, false);
    ASSERT_EQ(a.gma->views.size(), 2u);
    EXPECT_TRUE(a.gma->views[0]->destroyed);
    EXPECT_FALSE(a.gma->views[1]->destroyed);
    a.gma->views[0]->OnBannerAdLoaded.raise();
    EXPECT_EQ(a.reports("AdImpression", "Banner"), 0u);
    a.gma->views[1]->OnBannerAdLoaded.raise();
    a.gma->views[1]->OnBannerAdLoaded.raise();  // a refresh is another impression
    EXPECT_EQ(a.reports("AdImpression", "Banner"), 2u);
    EXPECT_TRUE(a.v().bannerBeingShown);
    // The stored position is that of the latest show.
    EXPECT_EQ(a.admobBanners().CurrentSimpleBannerPosition, AdPosition::Bottom);
}

TEST(Banners, AClickPausesOpenAdsOnlyForTheReleaseDelayAndMarksTheFacade) {
    for (bool admob : {false, true}) {
        SCOPED_TRACE(admob ? "AdMob" : "MAX");
        AdsWorld a(admob);
        a.v().ShowBanner("menu", AdSize::Banner(), AdPosition::Top, BannerPosition::TopCenter, false, false);
        // AdMob signals a banner click by opening full-screen content, while MAX has a click event
        // of its own; both must lead to the same state and the same report.
        if (admob)
            a.gma->views.back()->OnAdFullScreenContentOpened.raise();
        else
            a.max->Banner.OnAdClickedEvent.raise("max-banner", {});
        EXPECT_TRUE(a.m.logged("BannerAd Clicked"));
        EXPECT_TRUE(a.v().isBannerClicked);
        EXPECT_TRUE(a.v().isOpenAdsPaused());
        EXPECT_EQ(a.reports("AdClick", "Banner"), 1u);
        // No close event is raised, so the pause has to end through elapsed time alone.
        a.m.w->runFor(16);
        EXPECT_FALSE(a.v().isOpenAdsPaused());
    }
}

// Calls the manager directly, with initialisation switched off again after the world has set it.
// The banner request leaves a flag on the facade for later, while the big banner keeps only its
// position, and neither reaches the network.
TEST(MaxBanners, BeforeInitialisationTheBannerIsRememberedAndTheBigBannerDropped) {
    AdsWorld a;
    a.v().AdsSDKInitialized = false;
    a.maxBanners().ShowBanner(BannerPosition::BottomCenter, false);
    EXPECT_TRUE(a.v().bannerCalledBeforeInit);
    a.maxBanners().showBigBanner(BannerPosition::Centered);
    EXPECT_TRUE(a.max->calls().empty());
    EXPECT_EQ(a.maxBanners().CurrentBigBannerPosition, BannerPosition::Centered);
}

TEST(MaxBanners, ARevenueEventWithoutFirebaseReachesAppsFlyerAndTheFirstSessionMarkerOnly) {
    AdsWorld a;
    // The world starts with Firebase ready, so readiness is withdrawn here; the AppsFlyer bridge
    // stays initialised and still takes the revenue.
    a.m.firebase()._FirebaseOkToUse = false;
    a.m.firebase().SDKsessionNumber = 1;
    a.max->Banner.OnAdRevenuePaidEvent.raise("max-banner",
                                             {"max-banner", "BANNER", "AppLovin", "", "", "", 0.001, "exact"});
    EXPECT_EQ(a.m.appsFlyer->revenues.size(), 1u);
    EXPECT_TRUE(a.m.analytics->events.empty());
    // The two log lines differ only by the word "Banner": the first is absent while Firebase is
    // not ready, the second is written regardless.
    EXPECT_FALSE(a.m.logged("OnAdRevenuePaidEventBanner done"));
    EXPECT_TRUE(a.m.logged("OnAdRevenuePaidEvent done"));
    a.max->Banner.OnAdLoadFailedEvent.raise("max-banner", monetization_test::noFill());
    EXPECT_TRUE(a.m.logged("BannerHandleFailedToReceiveAd event received with message: No Fill"));
}

TEST(AdmobBanners, APaidBannerLogsItsAmountAndReportsIt) {
    AdsWorld a(true);
    // In session 1 a paid impression also sends the first-session marker, which is counted below.
    a.m.firebase().SDKsessionNumber = 1;
    a.v().ShowBanner("menu", AdSize::Banner(), AdPosition::Top, BannerPosition::TopCenter, false, false);
    a.gma->views.back()->OnAdPaid.raise({1500, "EUR", snipwell::gma::PrecisionType::Estimated});
    // 1500 micros are 0.0015, and the extra digits come from the single-precision division, as in
    // the reported revenue.
    EXPECT_TRUE(a.m.logged("onBannerAdPaid 0.00150000001303852 EUR"));
    EXPECT_EQ(a.reports("AdPaid", "Banner"), 1u);
    EXPECT_EQ(a.events("D0_Banner_Imp"), 1u);
    EXPECT_EQ(a.m.appsFlyer->revenues.size(), 1u);
}

}  // namespace
