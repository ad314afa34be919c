// The Google Mobile Ads stand-in: load answers with the SDK's codes, single-use full-screen ads,
// show refusals, app-open expiry on the UTC clock, paid values, banner refresh, and the thread its
// events arrive on.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/googlemobileads/simulated_google_mobile_ads.h"
#include "service_test_support.h"

namespace {

using namespace snipwell::gma;
using snipwell::AdNetworkSandbox;
using snipwell::SimulatedGoogleMobileAds;

// Exercises the simulated ads SDK from loading an ad to showing, expiring and refreshing it. The
// Ads fixture joins a test runtime to the SDK and gives it two switches, foreground and online,
// which the tests flip in mid-run. Loads and shows answer through callbacks and events after the
// call has returned, so each test acts, advances time and then checks what arrived. App-open
// expiry follows the separate UTC clock, which the tests move on its own. The last test checks
// which thread a load callback runs on.
constexpr const char* kUnit = "ca-app-pub-1234567890123456/1234567890";

struct Ads {
    // The SDK gets callbacks that read the two flags through this, so a change to a field takes
    // effect without rebuilding it. For the same reason an Ads object must stay where it was
    // built: a copy's callbacks would still read the original.
    explicit Ads(AdNetworkSandbox s = {})
        : sdk(
              rt.runtime, s, [this] { return foreground; }, [this] { return online; }) {}
    /// Loads an interstitial; the ad (or none) and the error code once the result is in.
    template <class Ad, class Load>
    std::pair<std::shared_ptr<Ad>, std::optional<int>> load(Load loadFn, const std::string& unit) {
        // The callback fills these locals by reference, so it must have run before the function
        // returns. The 3 seconds advanced below give it time to, and done tells a missing answer
        // from one without an error.
        std::shared_ptr<Ad> ad;
        std::optional<int> code;
        bool done = false;
        (sdk.*loadFn)(unit, AdRequest{}, [&](std::shared_ptr<Ad> a, std::optional<LoadAdError> e) {
            ad = std::move(a);
            if (e) code = e->code;
            done = true;
        });
        EXPECT_FALSE(done) << "a load never answers inside the call";
        rt.advance(3.0);
        EXPECT_TRUE(done);
        return {ad, code};
    }
    // Drops the error code, so a failed load shows only as a null pointer.
    std::shared_ptr<InterstitialAd> interstitial(const std::string& unit = kUnit) {
        return load<InterstitialAd>(&SimulatedGoogleMobileAds::LoadInterstitialAd, unit).first;
    }

    service_test::Runtime rt;
    bool foreground = true;
    bool online = true;
    // Declared last because members are initialised in declaration order: the SDK is built from rt
    // and its callbacks read both flags. It is also destroyed first, while those are still alive.
    SimulatedGoogleMobileAds sdk;
};

// One load: forced is an error code the sandbox imposes, and expected is the code the caller sees,
// empty when an ad should arrive.
struct LoadCase {
    const char* name;
    std::string unit;
    double fillRate;
    std::optional<int> forced;
    bool online;
    std::optional<int> expected;
};

class GmaLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(GmaLoad, AnswersWithTheSdksCodes) {
    const LoadCase& c = GetParam();
    AdNetworkSandbox s;
    s.defaults.fillRate = c.fillRate;
    s.defaults.forcedError = c.forced;
    Ads ads(s);
    ads.online = c.online;
    const auto [ad, code] = ads.load<InterstitialAd>(&SimulatedGoogleMobileAds::LoadInterstitialAd, c.unit);
    EXPECT_EQ(code, c.expected);
    // A load gives either an ad or a code: a missing ad needs a code, and a code rules out an ad.
    EXPECT_EQ(ad != nullptr, !c.expected.has_value());
}

// The rows also fix which setting wins. forcedInternal fails with 0 although its fill rate is 1.0,
// and 0 is a real code here, distinct from an empty one. The sample unit fills despite a fill rate
// of 0.0 and a forced 3, yet still fails with 2 when offline.
INSTANTIATE_TEST_SUITE_P(
    Table, GmaLoad,
    ::testing::Values(
        LoadCase{"fills", kUnit, 1.0, {}, true, {}}, LoadCase{"noFill", kUnit, 0.0, {}, true, 3},
        LoadCase{"emptyId", "", 1.0, {}, true, 1}, LoadCase{"malformedId", "ca-app-pub-123/45", 1.0, {}, true, 1},
        LoadCase{"offline", kUnit, 1.0, {}, false, 2}, LoadCase{"forcedInternal", kUnit, 1.0, 0, true, 0},
        LoadCase{"sampleAlwaysFills", std::string(sample_units::kInterstitial), 0.0, 3, true, {}},
        LoadCase{"sampleOfflineStillNeedsNetwork", std::string(sample_units::kInterstitial), 1.0, {}, false, 2}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(GmaFullScreen, IsSingleUseAndRaisesItsEventsInOrderWithThePaidValue) {
    Ads ads;
    auto ad = ads.interstitial();
    ASSERT_TRUE(ad);
    std::vector<std::string> seen;
    std::optional<AdValue> paid;
    auto c1 = ad->OnAdFullScreenContentOpened.subscribe([&] { seen.push_back("opened"); });
    auto c2 = ad->OnAdImpressionRecorded.subscribe([&] { seen.push_back("impression"); });
    auto c3 = ad->OnAdPaid.subscribe([&](const AdValue& v) {
        seen.push_back("paid");
        paid = v;
    });
    auto c4 = ad->OnAdFullScreenContentClosed.subscribe([&] { seen.push_back("closed"); });
    auto c5 = ad->OnAdFullScreenContentFailed.subscribe(
        [&](const AdError& e) { seen.push_back("failed " + std::to_string(e.code)); });
    EXPECT_TRUE(ad->CanShowAd());
    ad->Show();
    // Show marks the ad as showing at once but raises no event inside the call; the events come as
    // time advances.
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(ads.sdk.isShowingFullScreenAd());
    ads.rt.advance(6.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "impression", "paid", "closed"}));
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->Value, 1500);
    EXPECT_EQ(paid->CurrencyCode, "USD");
    EXPECT_EQ(paid->Precision, PrecisionType::Estimated);
    EXPECT_FALSE(ad->CanShowAd());
    // The second Show must still answer, with a failure event, because a caller waiting for a
    // close would otherwise hear nothing.
    ad->Show();
    ads.rt.advance(1.0);
    EXPECT_EQ(seen.back(), "failed 1");  // the ad was already used
}

TEST(GmaFullScreen, ShowRefusalsUseTheFullScreenCodes) {
    Ads ads;
    auto first = ads.interstitial();
    auto second = ads.interstitial();
    std::vector<int> codes;
    auto watch = second->OnAdFullScreenContentFailed.subscribe([&](const AdError& e) { codes.push_back(e.code); });
    first->Show();
    second->Show();  // while another shows
    // Lets the first ad finish, so the next refusal is about the background and no longer about
    // another ad being on screen.
    ads.rt.advance(6.0);
    ads.foreground = false;
    second->Show();  // in the background
    ads.rt.advance(1.0);
    second->Destroy();
    ads.foreground = true;
    second->Show();
    ads.rt.advance(1.0);
    // In order of the calls: 0 while the first ad shows, 3 with the app in the background, and 2
    // once the ad has been destroyed. The foreground is restored before the last Show so that it
    // cannot be refused with 3 again.
    EXPECT_EQ(codes, (std::vector<int>{0, 3, 2}));
}

TEST(GmaFullScreen, RewardedAdsGrantTheRewardBeforeTheCloseUnlessTheUserLeavesEarly) {
    for (bool earns : {true, false}) {
        AdNetworkSandbox s;
        s.userEarnsReward = earns;
        Ads ads(s);
        auto ad = ads.load<RewardedAd>(&SimulatedGoogleMobileAds::LoadRewardedAd, kUnit).first;
        ASSERT_TRUE(ad);
        std::vector<std::string> seen;
        auto closed = ad->OnAdFullScreenContentClosed.subscribe([&] { seen.push_back("closed"); });
        ad->Show([&](const Reward&) { seen.push_back("reward"); });
        ads.rt.advance(6.0);
        // The order matters as well as the content: a game that decides on the close event must
        // already know whether the reward was granted. Leaving early still raises the close.
        EXPECT_EQ(seen, earns ? (std::vector<std::string>{"reward", "closed"}) : (std::vector<std::string>{"closed"}));
    }
}

TEST(GmaAppOpen, ExpiresFourHoursAfterLoadingOnTheUtcClock) {
    Ads ads;
    auto ad = ads.load<AppOpenAd>(&SimulatedGoogleMobileAds::LoadAppOpenAd, kUnit).first;
    ASSERT_TRUE(ad);
    // Tests the edge exactly. One second short of four hours the ad can still be shown; the next
    // second brings its age to four hours and it cannot, so the limit itself counts as expired.
    ads.rt.clock->advance(std::chrono::hours(4) - std::chrono::seconds(1));
    EXPECT_TRUE(ad->CanShowAd());
    ads.rt.clock->advance(std::chrono::seconds(1));
    EXPECT_FALSE(ad->CanShowAd());
    std::optional<int> code;
    auto watch = ad->OnAdFullScreenContentFailed.subscribe([&](const AdError& e) { code = e.code; });
    ad->Show();
    ads.rt.advance(1.0);
    EXPECT_EQ(code, 2);
}

TEST(GmaBanner, RefreshesWhileShownAndStopsWhenHiddenOrDestroyed) {
    AdNetworkSandbox s;
    s.bannerRefreshSeconds = 10;
    Ads ads(s);
    // With a 10 second interval, the first load arrives within 1 second and the next 22 seconds
    // hold two refreshes, giving 3 loads. Each load also brings one impression and one paid event.
    auto banner = ads.sdk.CreateBannerView(kUnit, AdSize::Banner(), AdPosition::Top);
    int loads = 0, paid = 0, impressions = 0;
    auto c1 = banner->OnBannerAdLoaded.subscribe([&] { ++loads; });
    auto c2 = banner->OnAdPaid.subscribe([&](const AdValue&) { ++paid; });
    auto c3 = banner->OnAdImpressionRecorded.subscribe([&] { ++impressions; });
    banner->LoadAd(AdRequest{{{"collapsible", "top"}}});
    ads.rt.advance(1.0);
    EXPECT_EQ(loads, 1);
    ads.rt.advance(22.0);  // two refreshes
    EXPECT_EQ(loads, 3);
    EXPECT_EQ(paid, 3);
    EXPECT_EQ(impressions, 3);
    banner->Hide();
    // Thirty seconds would hold three refreshes, so an unchanged count shows that hiding stops
    // them and does not merely slow them down.
    ads.rt.advance(30.0);
    EXPECT_EQ(loads, 3);
    banner->Show();
    // Refreshing resumes after Show, and 11 seconds leave room for one interval of 10, which takes
    // the count from 3 to 4.
    ads.rt.advance(11.0);
    EXPECT_EQ(loads, 4);
    banner->Destroy();
    ads.rt.advance(30.0);
    EXPECT_EQ(loads, 4);
    EXPECT_EQ(banner->GetPosition(), AdPosition::Top);
}

TEST(GmaBanner, TheAdaptiveSizeFollowsTheWidthWithinTheSdksBounds) {
    Ads ads;
    const AdSize full = ads.sdk.GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth);
    EXPECT_TRUE(full.adaptive);
    EXPECT_EQ(full.Width, 360);
    EXPECT_GE(full.Height, 50);
    // A width of 2000 checks the upper bound: the height must not keep growing in proportion to
    // the width.
    EXPECT_LE(ads.sdk.GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(2000).Height, 90);
}

// Run by the thread-sanitizer stage.
TEST(GmaThread, EventsComeOnTheSdkThreadUnlessTheGameAskedForTheMainThread) {
    for (bool mainThread : {false, true}) {
        AdNetworkSandbox s;
        s.steering.thread = snipwell::DeliveryThread::Worker;
        Ads ads(s);
        ads.sdk.SetRaiseAdEventsOnMainThread(mainThread);
        // Atomic because the callback may run on the worker while this thread reads them. onMain
        // is stored before done, so a reader that sees done also sees the thread result.
        std::atomic<bool> onMain{false};
        std::atomic<bool> done{false};
        const auto mainId = std::this_thread::get_id();
        ads.sdk.LoadInterstitialAd(kUnit, AdRequest{},
                                   [&](std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>) {
                                       onMain = std::this_thread::get_id() == mainId;
                                       done = true;
                                   });
        ads.rt.advance(2.0);
        // Advancing delivers what is due on the main thread, but a worker may still be busy;
        // flushing it makes the checks below wait for the callback.
        ads.rt.runtime->worker().flush();
        EXPECT_TRUE(done);
        EXPECT_EQ(onMain.load(), mainThread);
    }
}

}  // namespace
