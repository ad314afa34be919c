#pragma once
// Google Mobile Ads as the ad managers call it: initialisation, the main-thread switch, loading the
// full-screen kinds (the result arrives later through the callback: an ad, or none and an error)
// and creating banner views.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/googlemobileads/gma_ads.h"
#include "services/googlemobileads/gma_types.h"

namespace snipwell::gma {

template <class Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<LoadAdError> error)>;

class GoogleMobileAds {
public:
    virtual ~GoogleMobileAds() = default;

    virtual void Initialize(std::function<void(const InitializationStatus&)> onInitialized) = 0;
    /// Raise ad events (and load callbacks) on the main thread at the frame's service point.
    virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
    /// Under-age / child-directed treatment of later requests.
    virtual void SetTagForChildDirectedTreatment(bool childDirected) = 0;
    virtual bool isInitialized() const = 0;

    virtual void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                    LoadCallback<InterstitialAd> onLoaded) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                                LoadCallback<RewardedAd> onLoaded) = 0;
    virtual void LoadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                            LoadCallback<RewardedInterstitialAd> onLoaded) = 0;
    /// App-open ads expire four hours after loading.
    virtual void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request,
                               LoadCallback<AppOpenAd> onLoaded) = 0;

    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    /// The anchored adaptive banner size for the current orientation; `width` in dp or FullWidth.
    virtual AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) = 0;
};

}  // namespace snipwell::gma
