#pragma once
// A stand-in for AppLovin MAX on the desktop: per ad unit a fill rate, a load latency and forced
// errors from the sandbox, answered with MAX's codes (204 no fill, -1009 no network, -5001 load
// failed, -4205 display failed, -23 already showing, -24 not ready). Full-screen ads are single
// use; app-open ads expire four hours after loading on the UTC clock; ad views (banner, MRec)
// refresh while shown. Ad info carries network name, unit id, format and revenue in US dollars
// (-1 when unknown). Events reach the game at the frame's service point or, when the sandbox asks,
// on the SDK thread. Every call and event goes to the event log.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/runtime/simulated_service.h"
#include "platform/sandbox/sandbox.h"
#include "platform/test_ads/ad_screen.h"
#include "services/applovinmax/applovin_max.h"
#include "services/clock/utc_clock.h"

namespace snipwell {

class SimulatedAppLovinMax : public max::AppLovinMax, public SimulatedService {
public:
    SimulatedAppLovinMax(std::shared_ptr<ServiceRuntime> runtime, AdNetworkSandbox settings,
                         std::function<bool()> foreground = {}, std::function<bool()> online = {});
    ~SimulatedAppLovinMax() override;

    void SetSdkKey(const std::string& sdkKey) override;
    void SetUserId(const std::string& userId) override;
    void SetHasUserConsent(bool consent) override;
    void SetIsAgeRestrictedUser(bool restricted) override;
    void SetDoNotSell(bool doNotSell) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }
    void ShowMediationDebugger() override;

    void LoadInterstitial(const std::string& adUnitId) override { load(Format::Inter, adUnitId); }
    bool IsInterstitialReady(const std::string& adUnitId) const override { return ready(Format::Inter, adUnitId); }
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "",
                          const std::string& customData = "") override {
        show(Format::Inter, adUnitId, placement, customData);
    }
    void LoadRewardedAd(const std::string& adUnitId) override { load(Format::Rewarded, adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override { return ready(Format::Rewarded, adUnitId); }
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "",
                        const std::string& customData = "") override {
        show(Format::Rewarded, adUnitId, placement, customData);
    }
    void LoadAppOpenAd(const std::string& adUnitId) override { load(Format::AppOpen, adUnitId); }
    bool IsAppOpenAdReady(const std::string& adUnitId) const override { return ready(Format::AppOpen, adUnitId); }
    void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement = "",
                       const std::string& customData = "") override {
        show(Format::AppOpen, adUnitId, placement, customData);
    }

    void CreateBanner(const std::string& adUnitId, max::BannerPosition position) override;
    void ShowBanner(const std::string& adUnitId) override { showView(false, adUnitId, true); }
    void HideBanner(const std::string& adUnitId) override { showView(false, adUnitId, false); }
    void DestroyBanner(const std::string& adUnitId) override { destroyView(false, adUnitId); }
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, max::Color color) override;
    void CreateMRec(const std::string& adUnitId, max::AdViewPosition position) override;
    void ShowMRec(const std::string& adUnitId) override { showView(true, adUnitId, true); }
    void HideMRec(const std::string& adUnitId) override { showView(true, adUnitId, false); }
    void DestroyMRec(const std::string& adUnitId) override { destroyView(true, adUnitId); }

    AdNetworkSandbox& settings() { return settings_; }
    /// What the mediation debugger opens on this device (none: it is only recorded).
    void setMediationDebugger(std::function<void()> open) { mediationDebugger_ = std::move(open); }
    /// Where shown ads appear (none: nowhere); a window's person then closes full-screen ads.
    void setAdScreen(std::shared_ptr<AdScreen> screen) { screen_ = std::move(screen); }
    bool isShowingFullScreenAd() const { return showing_; }
    /// Whether an ad view exists and is visible (tests).
    bool isViewVisible(bool mrec, const std::string& adUnitId) const;

private:
    enum class Format { Inter, Rewarded, AppOpen };
    struct FullScreenUnit {
        bool loading = false;
        bool ready = false;
        UtcTime loadTime{};
        ServiceRuntime::TimerId timer = 0;
    };
    struct AdView {
        max::BannerPosition position{};
        bool visible = false;
        bool loaded = false;
        ServiceRuntime::TimerId timer = 0;
        std::map<std::string, std::string> extras;
    };

    static const char* formatName(Format f);
    max::FullScreenEvents& events(Format f);
    std::optional<max::ErrorInfo> loadOutcome(const std::string& adUnitId);
    max::AdInfo info(const std::string& adUnitId, const char* format) const;
    void load(Format f, const std::string& adUnitId);
    bool ready(Format f, const std::string& adUnitId) const;
    void show(Format f, const std::string& adUnitId, const std::string& placement, const std::string& customData);
    void displayFailed(Format f, const std::string& adUnitId, int code, const std::string& message);
    void createView(bool mrec, const std::string& adUnitId, max::BannerPosition position);
    void showView(bool mrec, const std::string& adUnitId, bool visible);
    void destroyView(bool mrec, const std::string& adUnitId);
    void loadView(bool mrec, const std::string& adUnitId, double delay);
    void scheduleRefresh(bool mrec, const std::string& adUnitId);
    void impression(bool mrec, const std::string& adUnitId);
    std::map<std::string, AdView>& views(bool mrec) { return mrec ? mrecs_ : banners_; }
    max::AdViewEvents& viewEvents(bool mrec) { return mrec ? MRec : Banner; }
    bool isOnline() const { return !online_ || online_(); }
    bool isForeground() const { return !foreground_ || foreground_(); }

    AdNetworkSandbox settings_;
    std::function<bool()> foreground_;
    std::function<bool()> online_;
    std::string sdkKey_;
    bool initialized_ = false;
    bool initializing_ = false;
    bool showing_ = false;
    std::map<std::string, FullScreenUnit> units_[3];
    std::map<std::string, AdView> banners_;
    std::map<std::string, AdView> mrecs_;
    std::shared_ptr<AdScreen> screen_;
    std::function<void()> mediationDebugger_;
    void putViewOnScreen(bool mrec, const std::string& adUnitId);
};

}  // namespace snipwell
