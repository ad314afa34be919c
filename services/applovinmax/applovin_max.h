#pragma once
// AppLovin MAX as the ad managers call it: static-style calls by ad unit id and events per ad
// format, subscribed once. Events arrive later than the call that caused them, on the main thread
// at the frame's service point or, as on the device, on an SDK thread.

#include <string>

#include "services/applovinmax/max_types.h"
#include "services/common/sdk_event.h"

namespace snipwell::max {

/// The events of a full-screen format (interstitial, rewarded, app-open). Each gets the unit id.
struct FullScreenEvents {
    SdkEvent<const std::string&, const AdInfo&> OnAdLoadedEvent;
    SdkEvent<const std::string&, const ErrorInfo&> OnAdLoadFailedEvent;
    SdkEvent<const std::string&, const AdInfo&> OnAdDisplayedEvent;
    SdkEvent<const std::string&, const ErrorInfo&, const AdInfo&> OnAdDisplayFailedEvent;
    SdkEvent<const std::string&, const AdInfo&> OnAdClickedEvent;
    SdkEvent<const std::string&, const AdInfo&> OnAdHiddenEvent;
    SdkEvent<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
    /// Rewarded only.
    SdkEvent<const std::string&, const Reward&, const AdInfo&> OnAdReceivedRewardEvent;
};

/// The events of an ad view (banner, MRec). A shown ad view refreshes on its own: every refresh is
/// another loaded and revenue-paid event.
struct AdViewEvents {
    SdkEvent<const std::string&, const AdInfo&> OnAdLoadedEvent;
    SdkEvent<const std::string&, const ErrorInfo&> OnAdLoadFailedEvent;
    SdkEvent<const std::string&, const AdInfo&> OnAdClickedEvent;
    SdkEvent<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
    SdkEvent<const std::string&, const AdInfo&> OnAdExpandedEvent;
    SdkEvent<const std::string&, const AdInfo&> OnAdCollapsedEvent;
};

class AppLovinMax {
public:
    virtual ~AppLovinMax() = default;

    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    /// Initialises; OnSdkInitializedEvent follows.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ShowMediationDebugger() = 0;
    SdkEvent<const SdkConfiguration&> OnSdkInitializedEvent;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "",
                                  const std::string& customData = "") = 0;
    FullScreenEvents Interstitial;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "",
                                const std::string& customData = "") = 0;
    FullScreenEvents Rewarded;

    virtual void LoadAppOpenAd(const std::string& adUnitId) = 0;
    virtual bool IsAppOpenAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement = "",
                               const std::string& customData = "") = 0;
    FullScreenEvents AppOpen;

    /// Creating an ad view starts loading it; it is visible after Show.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
    AdViewEvents Banner;

    virtual void CreateMRec(const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void ShowMRec(const std::string& adUnitId) = 0;
    virtual void HideMRec(const std::string& adUnitId) = 0;
    virtual void DestroyMRec(const std::string& adUnitId) = 0;
    AdViewEvents MRec;
};

}  // namespace snipwell::max
