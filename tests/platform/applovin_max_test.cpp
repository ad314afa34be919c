// The AppLovin MAX stand-in: its error codes, single-use full-screen ads, the reward before the
// close, ad info with revenue, app-open expiry and ad-view refresh.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "platform/applovinmax/simulated_applovin_max.h"
#include "service_test_support.h"

namespace {

using namespace snipwell::max;
using snipwell::AdNetworkSandbox;

// Runs a simulated SDK and writes its interstitial events into `log` as short words, so that a
// test can compare a whole sequence at once. The callbacks hold `this`, so an object must stay
// where it was built.
struct Max {
    explicit Max(AdNetworkSandbox s = {}, bool init = true)
        : sdk(
              rt.runtime, s, [this] { return foreground; }, [this] { return online; }) {
        subs.push_back(sdk.Interstitial.OnAdLoadFailedEvent.subscribe(
            [this](const std::string&, const ErrorInfo& e) { log.push_back("loadFailed " + std::to_string(e.Code)); }));
        subs.push_back(sdk.Interstitial.OnAdLoadedEvent.subscribe(
            [this](const std::string&, const AdInfo&) { log.push_back("loaded"); }));
        subs.push_back(sdk.Interstitial.OnAdDisplayFailedEvent.subscribe(
            [this](const std::string&, const ErrorInfo& e, const AdInfo&) {
                log.push_back("displayFailed " + std::to_string(e.Code));
            }));
        subs.push_back(sdk.Interstitial.OnAdDisplayedEvent.subscribe(
            [this](const std::string&, const AdInfo&) { log.push_back("displayed"); }));
        subs.push_back(sdk.Interstitial.OnAdRevenuePaidEvent.subscribe([this](const std::string&, const AdInfo& i) {
            // The info is copied because it is checked long after the event has passed.
            log.push_back("paid");
            lastInfo = i;
        }));
        subs.push_back(sdk.Interstitial.OnAdHiddenEvent.subscribe(
            [this](const std::string&, const AdInfo&) { log.push_back("hidden"); }));
        // The key goes in before the start, and the second that follows lets initialisation
        // finish, so tests begin with a ready SDK. With `init` false, neither happens.
        if (init) {
            sdk.SetSdkKey("key");
            sdk.InitializeSdk();
            rt.advance(1.0);
        }
    }
    // Declared before `sdk`, which is built from its runtime and must not outlive it.
    service_test::Runtime rt;
    // Read by the SDK through a callback each time it asks, so a test can change this and `online`
    // at any moment.
    bool foreground = true;
    bool online = true;
    snipwell::SimulatedAppLovinMax sdk;
    std::vector<std::string> log;
    std::optional<AdInfo> lastInfo;
    // Declared last and so destroyed first, before the log and the SDK that the handlers use.
    std::vector<engine::Connection> subs;
};

struct MaxLoadCase {
    const char* name;
    bool init;
    std::string unit;
    double fillRate;
    // When set, the load fails with this code although the fill rate would allow an ad.
    std::optional<int> forced;
    bool online;
    std::string expected;
};

class MaxLoad : public ::testing::TestWithParam<MaxLoadCase> {};

TEST_P(MaxLoad, AnswersWithMaxsCodes) {
    const MaxLoadCase& c = GetParam();
    AdNetworkSandbox s;
    s.defaults.fillRate = c.fillRate;
    // Sandbox settings have to be filled in before Max is built, as they are handed over in its
    // constructor; `online` can still be changed afterwards.
    s.defaults.forcedError = c.forced;
    Max m(s, c.init);
    m.online = c.online;
    m.sdk.LoadInterstitial(c.unit);
    // No answer may come inside the call itself, not even for an empty unit or an SDK that was
    // never started.
    EXPECT_TRUE(m.log.empty());
    m.rt.advance(2.0);
    EXPECT_EQ(m.log, (std::vector<std::string>{c.expected}));
    // Ready exactly when the load succeeded; each failure leaves nothing to show.
    EXPECT_EQ(m.sdk.IsInterstitialReady(c.unit), c.expected == "loaded");
}

// An offline load fails even at a fill rate of 1.0, and an empty unit gives the same -5001 as a
// load before initialisation.
INSTANTIATE_TEST_SUITE_P(Table, MaxLoad,
                         ::testing::Values(MaxLoadCase{"fills", true, "inter", 1.0, {}, true, "loaded"},
                                           MaxLoadCase{"noFill", true, "inter", 0.0, {}, true, "loadFailed 204"},
                                           MaxLoadCase{"offline", true, "inter", 1.0, {}, false, "loadFailed -1009"},
                                           MaxLoadCase{"timeout", true, "inter", 1.0, -1001, true, "loadFailed -1001"},
                                           MaxLoadCase{"emptyUnit", true, "", 1.0, {}, true, "loadFailed -5001"},
                                           MaxLoadCase{
                                               "beforeInit", false, "inter", 1.0, {}, true, "loadFailed -5001"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(MaxFullScreen, IsSingleUseWithItsDisplayCodes) {
    AdNetworkSandbox s;
    // A value no real payment would have, to show that the configured revenue reaches the ad info
    // unchanged.
    s.revenueUsd = -1;
    Max m(s);
    m.sdk.ShowInterstitial("inter");  // nothing loaded
    m.rt.advance(1.0);
    m.sdk.LoadInterstitial("inter");
    m.rt.advance(1.0);
    m.foreground = false;
    // Fails with -4205 because the game is in the background. The loaded ad is not used up: the
    // next ShowInterstitial succeeds without a new load.
    m.sdk.ShowInterstitial("inter");
    m.rt.advance(1.0);
    m.foreground = true;
    m.sdk.ShowInterstitial("inter");
    // Answered with -23, which reaches the log before the first show's "displayed".
    m.sdk.ShowInterstitial("inter");  // while it shows
    // The ad counts as used from the moment it is shown, not from when it closes.
    EXPECT_FALSE(m.sdk.IsInterstitialReady("inter"));
    m.rt.advance(6.0);
    EXPECT_EQ(m.log, (std::vector<std::string>{"displayFailed -24", "loaded", "displayFailed -4205",
                                               "displayFailed -23", "displayed", "paid", "hidden"}));
    // Stops here if no revenue event came, since the lines below read the optional.
    ASSERT_TRUE(m.lastInfo);
    EXPECT_EQ(m.lastInfo->AdUnitIdentifier, "inter");
    EXPECT_EQ(m.lastInfo->AdFormat, "INTER");
    EXPECT_EQ(m.lastInfo->NetworkName, "AppLovin");
    EXPECT_EQ(m.lastInfo->Revenue, -1);
}

TEST(MaxFullScreen, TheRewardComesBeforeTheHiddenEvent) {
    Max m;
    std::vector<std::string> seen;
    // Max listens only to interstitials, so this test subscribes to the rewarded events itself.
    auto a = m.sdk.Rewarded.OnAdReceivedRewardEvent.subscribe(
        [&](const std::string&, const Reward&, const AdInfo&) { seen.push_back("reward"); });
    auto b =
        m.sdk.Rewarded.OnAdHiddenEvent.subscribe([&](const std::string&, const AdInfo&) { seen.push_back("hidden"); });
    m.sdk.LoadRewardedAd("rv");
    m.rt.advance(1.0);
    m.sdk.ShowRewardedAd("rv");
    // Long enough for the ad to play through and close.
    m.rt.advance(6.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"reward", "hidden"}));
}

TEST(MaxAppOpen, ExpiresFourHoursAfterLoading) {
    Max m;
    m.sdk.LoadAppOpenAd("open");
    m.rt.advance(1.0);
    // If the load was answered L seconds in, with L at most 1, the ad's age is now four hours less
    // L, so it still counts. One second more brings it to four hours or beyond.
    m.rt.clock->advance(std::chrono::hours(4) - std::chrono::seconds(1));
    EXPECT_TRUE(m.sdk.IsAppOpenAdReady("open"));
    m.rt.clock->advance(std::chrono::seconds(1));
    EXPECT_FALSE(m.sdk.IsAppOpenAdReady("open"));
}

TEST(MaxAdView, RefreshesWhileShownWithARevenueEventPerImpression) {
    AdNetworkSandbox s;
    // Set to 10 s so that the 22 s below contain exactly two refreshes, at 10 s and 20 s.
    s.bannerRefreshSeconds = 10;
    Max m(s);
    int loaded = 0, paid = 0;
    auto a = m.sdk.Banner.OnAdLoadedEvent.subscribe([&](const std::string&, const AdInfo&) { ++loaded; });
    auto b = m.sdk.Banner.OnAdRevenuePaidEvent.subscribe([&](const std::string&, const AdInfo& i) {
        ++paid;
        EXPECT_EQ(i.AdFormat, "BANNER");
    });
    m.sdk.CreateBanner("banner", BannerPosition::TopCenter);
    m.rt.advance(1.0);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(paid, 0);  // created, not shown yet
    m.sdk.ShowBanner("banner");
    m.rt.advance(22.0);
    // One load at creation and two refreshes make three; one payment at the first showing and one
    // per refresh make three as well.
    EXPECT_EQ(loaded, 3);
    EXPECT_EQ(paid, 3);
    m.sdk.DestroyBanner("banner");
    // Time for three more refreshes, so an unchanged count proves that destroying the banner
    // stopped them.
    m.rt.advance(30.0);
    EXPECT_EQ(loaded, 3);
    EXPECT_FALSE(m.sdk.isViewVisible(false, "banner"));
}

}  // namespace
