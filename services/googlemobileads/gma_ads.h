#pragma once
// Google Mobile Ads' ad objects: the four full-screen kinds and the banner view. Events are raised
// later than the call that caused them, on the main thread at the frame's service point when the
// SDK is told to raise them there (GoogleMobileAds::SetRaiseAdEventsOnMainThread), else possibly
// on an SDK thread. A full-screen ad shows once: after it has been shown a new one must be loaded.

#include <functional>
#include <string>

#include "services/common/sdk_event.h"
#include "services/googlemobileads/gma_types.h"

namespace snipwell::gma {

/// The events every full-screen ad raises.
struct FullScreenAdEvents {
    SdkEvent<> OnAdFullScreenContentOpened;
    SdkEvent<> OnAdFullScreenContentClosed;
    SdkEvent<const AdError&> OnAdFullScreenContentFailed;
    SdkEvent<> OnAdImpressionRecorded;
    SdkEvent<> OnAdClicked;
    SdkEvent<const AdValue&> OnAdPaid;
};

class FullScreenAd : public FullScreenAdEvents {
public:
    virtual ~FullScreenAd() = default;
    /// False once shown, destroyed or expired.
    virtual bool CanShowAd() const = 0;
    virtual void Destroy() = 0;
    /// The response information as text (the serving adapter and response id).
    virtual std::string GetResponseInfo() const = 0;
    virtual const std::string& adUnitId() const = 0;
};

class InterstitialAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};

class AppOpenAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
public:
    /// `onUserEarnedReward` runs when the user has watched enough, before the close event.
    virtual void Show(std::function<void(const Reward&)> onUserEarnedReward) = 0;
};

class RewardedInterstitialAd : public FullScreenAd {
public:
    virtual void Show(std::function<void(const Reward&)> onUserEarnedReward) = 0;
};

/// A banner strip or medium rectangle. Once loaded it refreshes on its own (a new load,
/// impression and paid event every refresh interval) while shown.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual AdSize GetAdSize() const = 0;
    virtual AdPosition GetPosition() const = 0;
    virtual float GetHeightInPixels() const = 0;
    virtual float GetWidthInPixels() const = 0;
    virtual std::string GetResponseInfo() const = 0;

    SdkEvent<> OnBannerAdLoaded;
    SdkEvent<const LoadAdError&> OnBannerAdLoadFailed;
    SdkEvent<const AdValue&> OnAdPaid;
    SdkEvent<> OnAdClicked;
    SdkEvent<> OnAdImpressionRecorded;
    SdkEvent<> OnAdFullScreenContentOpened;
    SdkEvent<> OnAdFullScreenContentClosed;
};

}  // namespace snipwell::gma
