/*
 * Two hand-driven ad networks live here, and they are driven in different ways. The Google side
 * hands out objects: a load request is stored with its callback, a fill method builds an ad for
 * the newest request and passes it to that callback, and the test then raises events on the ad it
 * got back. The MAX side has no ad objects, so each recorded call becomes a line of text and
 * readiness is a set of unit names that only the test changes. Events on both sides come from the
 * base interfaces, and showing an ad raises none by itself. The MAX record and ready set share one
 * mutex, while the Google side keeps plain public fields.
 */
#pragma once
// Recording stand-ins of the two ad networks for the ad managers' tests: every call is recorded,
// loads wait until the test answers them, events are raised by the test (on any thread).

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "services/applovinmax/applovin_max.h"
#include "services/googlemobileads/google_mobile_ads.h"

namespace monetization_test {

namespace gma = snipwell::gma;
namespace max = snipwell::max;

// Gives the MAX load-failure tests one shared error. Its message ends up in the log line they look
// for, so changing the text here breaks that expectation.
inline max::ErrorInfo noFill() {
    max::ErrorInfo e;
    e.Code = 204;
    e.Message = "No Fill";
    return e;
}

// Holds what the three full-screen formats share, with the gma interface as the base so that each
// fake can be handed to the matching load callback. Show is left to the derived classes because
// its signature differs: the interstitial takes nothing, the rewarded kinds take a reward
// callback.
template <class Base>
class FakeFullScreenAd : public Base {
public:
    explicit FakeFullScreenAd(std::string unit) : unit_(std::move(unit)) {}
    // An ad can be shown once: after the first Show, shows is 1 and this answers false, as it does
    // after Destroy. A test can also clear canShow to get a loaded ad that refuses to show.
    bool CanShowAd() const override { return canShow && !destroyed && shows == 0; }
    void Destroy() override { destroyed = true; }
    std::string GetResponseInfo() const override { return "FakeAdapter/response-1"; }
    const std::string& adUnitId() const override { return unit_; }

    bool canShow = true;
    bool destroyed = false;
    int shows = 0;
    // Set by Show in the rewarded fakes and never called here. The test calls it to grant the
    // reward, so it can choose to do so before the close, after it or not at all. It is empty
    // until Show has run, and calling it then throws std::bad_function_call.
    std::function<void(const gma::Reward&)> onReward;

private:
    std::string unit_;
};

class FakeInterstitial : public FakeFullScreenAd<gma::InterstitialAd> {
public:
    using FakeFullScreenAd::FakeFullScreenAd;
    void Show() override { ++shows; }
};

class FakeRewarded : public FakeFullScreenAd<gma::RewardedAd> {
public:
    using FakeFullScreenAd::FakeFullScreenAd;
    void Show(std::function<void(const gma::Reward&)> reward) override {
        ++shows;
        // The reward is kept rather than granted, because showing an ad and earning its reward are
        // separate steps that the test has to order itself.
        onReward = std::move(reward);
    }
};

class FakeRewardedInterstitial : public FakeFullScreenAd<gma::RewardedInterstitialAd> {
public:
    using FakeFullScreenAd::FakeFullScreenAd;
    void Show(std::function<void(const gma::Reward&)> reward) override {
        ++shows;
        onReward = std::move(reward);
    }
};

// Remembers how the banner was created and what was last asked of it. Show and Hide leave no
// trace, so a test can check loads, the request and destruction, but not visibility.
class FakeBannerView : public gma::BannerView {
public:
    FakeBannerView(std::string unitId, gma::AdSize adSize, gma::AdPosition at)
        : unit(std::move(unitId)), size(adSize), position(at) {}
    void LoadAd(const gma::AdRequest& r) override {
        // Only the latest request is kept, while loads counts them all: after two loads, loads is
        // 2 and request is the second one.
        request = r;
        ++loads;
    }
    void Show() override {}
    void Hide() override {}
    void Destroy() override { destroyed = true; }
    gma::AdSize GetAdSize() const override { return size; }
    gma::AdPosition GetPosition() const override { return position; }
    // Pixels equal the units of the ad size here, as if the screen density were 1, so a size of
    // 360 by 57 reports 360 and 57 pixels.
    float GetHeightInPixels() const override { return static_cast<float>(size.Height); }
    float GetWidthInPixels() const override { return static_cast<float>(size.Width); }
    std::string GetResponseInfo() const override { return "FakeAdapter"; }

    std::string unit;
    gma::AdSize size;
    gma::AdPosition position;
    gma::AdRequest request;
    int loads = 0;
    bool destroyed = false;
};

class FakeGoogleMobileAds : public gma::GoogleMobileAds {
public:
    // The callback runs before Initialize returns, with a value-initialised status, so code under
    // test must cope with being called back inside its own call.
    void Initialize(std::function<void(const gma::InitializationStatus&)> done) override { done({}); }
    void SetRaiseAdEventsOnMainThread(bool) override {}
    void SetTagForChildDirectedTreatment(bool) override {}
    bool isInitialized() const override { return true; }
    void LoadInterstitialAd(const std::string& unit, const gma::AdRequest&,
                            gma::LoadCallback<gma::InterstitialAd> cb) override {
        // Storing the callback instead of calling it is what lets a test answer late, with an
        // error, or never. Entries are not removed once answered, so the size of the list is the
        // number of loads requested so far.
        interLoads.push_back({unit, std::move(cb)});
    }
    void LoadRewardedAd(const std::string& unit, const gma::AdRequest&,
                        gma::LoadCallback<gma::RewardedAd> cb) override {
        rewardedLoads.push_back({unit, std::move(cb)});
    }
    void LoadRewardedInterstitialAd(const std::string& unit, const gma::AdRequest&,
                                    gma::LoadCallback<gma::RewardedInterstitialAd> cb) override {
        rvInterLoads.push_back({unit, std::move(cb)});
    }
    // The request is dropped together with its callback, so an app-open load through this fake
    // never completes and leaves nothing to check.
    void LoadAppOpenAd(const std::string&, const gma::AdRequest&, gma::LoadCallback<gma::AppOpenAd>) override {}
    std::shared_ptr<gma::BannerView> CreateBannerView(const std::string& unit, gma::AdSize size,
                                                      gma::AdPosition position) override {
        // The list shares ownership with the caller, so a test can still read destroyed or loads
        // on a view after the code under test has let go of it.
        views.push_back(std::make_shared<FakeBannerView>(unit, size, position));
        return views.back();
    }
    // The width asked for is ignored, which gives banner tests one fixed adaptive size whatever
    // the screen.
    gma::AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int) override { return {360, 57, true}; }

    // One pending request: the unit names the ad that fill creates, and the callback receives
    // either an ad or an error from the test.
    template <class Ad>
    struct Load {
        std::string unit;
        gma::LoadCallback<Ad> callback;
    };
    /// Answers the last interstitial load with a fresh ad.
    std::shared_ptr<FakeInterstitial> fillInter() { return fill<FakeInterstitial>(interLoads); }
    std::shared_ptr<FakeRewarded> fillRewarded() { return fill<FakeRewarded>(rewardedLoads); }
    std::shared_ptr<FakeRewardedInterstitial> fillRVInter() { return fill<FakeRewardedInterstitial>(rvInterLoads); }

    std::vector<Load<gma::InterstitialAd>> interLoads;
    std::vector<Load<gma::RewardedAd>> rewardedLoads;
    std::vector<Load<gma::RewardedInterstitialAd>> rvInterLoads;
    std::vector<std::shared_ptr<FakeBannerView>> views;

private:
    // Works on the newest entry only and needs at least one, since back() on an empty vector is
    // undefined. The entry stays in the list, so filling twice with no new load in between calls
    // the same callback again with a second ad. To answer an older load or to fail one, call the
    // stored callback directly.
    template <class Fake, class Loads>
    std::shared_ptr<Fake> fill(Loads& loads) {
        auto ad = std::make_shared<Fake>(loads.back().unit);
        // An empty optional in the error place marks success. The ad is passed as a shared pointer
        // and also returned, so the test holds the very object the manager received and can raise
        // events on it.
        loads.back().callback(ad, std::nullopt);
        return ad;
    }
};

// Turns MAX calls into lines such as "LoadInterstitial max-inter", which tests compare as whole
// strings. The method name, the spaces and the order of arguments are therefore part of what tests
// rely on. Setup calls such as SetSdkKey and InitializeSdk are ignored, and the SDK reports itself
// initialised from the start.
class FakeAppLovinMax : public max::AppLovinMax {
public:
    void SetSdkKey(const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void SetHasUserConsent(bool) override {}
    void SetIsAgeRestrictedUser(bool) override {}
    void SetDoNotSell(bool) override {}
    void InitializeSdk() override {}
    bool IsInitialized() const override { return true; }
    void ShowMediationDebugger() override {}
    void LoadInterstitial(const std::string& unit) override { record("LoadInterstitial " + unit); }
    bool IsInterstitialReady(const std::string& unit) const override { return isReady(unit); }
    // Placement and custom data are left out of the line, and readiness is neither checked nor
    // cleared. A unit set ready stays ready after a show until the test calls setReady with false.
    void ShowInterstitial(const std::string& unit, const std::string&, const std::string&) override {
        record("ShowInterstitial " + unit);
    }
    void LoadRewardedAd(const std::string& unit) override { record("LoadRewardedAd " + unit); }
    bool IsRewardedAdReady(const std::string& unit) const override { return isReady(unit); }
    void ShowRewardedAd(const std::string& unit, const std::string&, const std::string&) override {
        record("ShowRewardedAd " + unit);
    }
    void LoadAppOpenAd(const std::string&) override {}
    bool IsAppOpenAdReady(const std::string&) const override { return false; }
    void ShowAppOpenAd(const std::string&, const std::string&, const std::string&) override {}
    void CreateBanner(const std::string& unit, max::BannerPosition p) override {
        // The position is written as the number of its enumerator, so reordering the enum changes
        // the expected text.
        record("CreateBanner " + unit + " " + std::to_string(static_cast<int>(p)));
    }
    void ShowBanner(const std::string& unit) override { record("ShowBanner " + unit); }
    void HideBanner(const std::string& unit) override { record("HideBanner " + unit); }
    void DestroyBanner(const std::string& unit) override { record("DestroyBanner " + unit); }
    void SetBannerExtraParameter(const std::string& unit, const std::string& k, const std::string& v) override {
        record("SetBannerExtraParameter " + unit + " " + k + "=" + v);
    }
    void SetBannerBackgroundColor(const std::string& unit, max::Color c) override {
        record("SetBannerBackgroundColor " + unit + " " + std::to_string(c.r + c.g + c.b) + " " + std::to_string(c.a));
    }
    void CreateMRec(const std::string& unit, max::AdViewPosition p) override {
        record("CreateMRec " + unit + " " + std::to_string(static_cast<int>(p)));
    }
    void ShowMRec(const std::string& unit) override { record("ShowMRec " + unit); }
    void HideMRec(const std::string& unit) override { record("HideMRec " + unit); }
    void DestroyMRec(const std::string& unit) override { record("DestroyMRec " + unit); }

    // Interstitial and rewarded queries read the same set, so the unit name alone decides which
    // format is ready. Repeating a call with the same value changes nothing.
    void setReady(const std::string& unit, bool ready) {
        std::lock_guard lock(mutex_);
        if (ready)
            ready_.insert(unit);
        else
            ready_.erase(unit);
    }
    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // recording.
    std::vector<std::string> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    // Counts exact matches of the whole line, not prefixes: "LoadInterstitial" alone matches
    // nothing when the recorded line also carries a unit.
    size_t count(const std::string& call) const {
        size_t n = 0;
        // The lock is taken inside calls() and must not be taken here as well, because std::mutex
        // is not recursive and the thread would lock against itself.
        for (const auto& c : calls())
            if (c == call) ++n;
        return n;
    }

private:
    bool isReady(const std::string& unit) const {
        std::lock_guard lock(mutex_);
        return ready_.count(unit) != 0;
    }
    void record(std::string call) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    // Guards both containers below. It is mutable because const queries such as calls and isReady
    // have to lock it too.
    mutable std::mutex mutex_;
    std::set<std::string> ready_;
    std::vector<std::string> calls_;
};

}  // namespace monetization_test
