#pragma once
// A stand-in for Google Mobile Ads on the desktop. Per ad unit a fill rate, a load latency and a
// forced error (from the sandbox), drawn from the shared seeded random source and answered with the
// SDK's codes: 0 internal error, 1 invalid request (an empty or malformed unit id), 2 network error
// (offline), 3 no fill. Google's sample units always fill. Full-screen ads are single use (shown,
// closed, then a new one must be loaded); showing one while another shows or while the app is in
// the background fails; app-open ads expire four hours after loading on the UTC clock. Paid events
// carry micros, currency and precision. Banners refresh on their own while shown. Events reach
// the game at the frame's service point, or on the SDK thread when the sandbox asks and the game
// has not told the SDK to raise them on the main thread. Every call and event goes to the event log.

#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/simulated_service.h"
#include "platform/sandbox/sandbox.h"
#include "platform/test_ads/ad_screen.h"
#include "services/googlemobileads/google_mobile_ads.h"

namespace snipwell {

class SimulatedGoogleMobileAds : public gma::GoogleMobileAds, public SimulatedService {
public:
    /// `foreground` and `online` are asked at each show and load (defaults: always true).
    SimulatedGoogleMobileAds(std::shared_ptr<ServiceRuntime> runtime, AdNetworkSandbox settings,
                             std::function<bool()> foreground = {}, std::function<bool()> online = {});
    ~SimulatedGoogleMobileAds() override;

    void Initialize(std::function<void(const gma::InitializationStatus&)> onInitialized) override;
    void SetRaiseAdEventsOnMainThread(bool onMainThread) override;
    void SetTagForChildDirectedTreatment(bool childDirected) override;
    bool isInitialized() const override;

    void LoadInterstitialAd(const std::string& adUnitId, const gma::AdRequest& request,
                            gma::LoadCallback<gma::InterstitialAd> onLoaded) override;
    void LoadRewardedAd(const std::string& adUnitId, const gma::AdRequest& request,
                        gma::LoadCallback<gma::RewardedAd> onLoaded) override;
    void LoadRewardedInterstitialAd(const std::string& adUnitId, const gma::AdRequest& request,
                                    gma::LoadCallback<gma::RewardedInterstitialAd> onLoaded) override;
    void LoadAppOpenAd(const std::string& adUnitId, const gma::AdRequest& request,
                       gma::LoadCallback<gma::AppOpenAd> onLoaded) override;

    std::shared_ptr<gma::BannerView> CreateBannerView(const std::string& adUnitId, gma::AdSize size,
                                                      gma::AdPosition position) override;
    gma::AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) override;

    AdNetworkSandbox& settings();
    /// Where shown ads appear (none: nowhere); a window's person then closes full-screen ads.
    void setAdScreen(std::shared_ptr<AdScreen> screen);
    /// Whether a full-screen ad of this network is on screen.
    bool isShowingFullScreenAd() const;

    /// Whether `id` looks like an ad unit id ("ca-app-pub-" 16 digits "/" 10 digits).
    static bool isWellFormedUnitId(const std::string& id);

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

}  // namespace snipwell
