#pragma once
// What the layer is doing right now: the flags the managers set while ads show and the facade's
// gates, kept apart from the settings. The placement names are the last one asked for per format;
// the ad reports carry them.

#include <chrono>
#include <string>

namespace vantrel {

using UtcTime = std::chrono::system_clock::time_point;

struct AdRuntimeState {
    std::string Placeholder_Banner = "default";
    std::string Placeholder_BigBanner = "default";
    std::string Placeholder_RVInter = "default";
    std::string Placeholder_Inter = "default";
    std::string Placeholder_RV = "default";
    std::string Placeholder_OpenAd = "default";
    bool _collapseableBanner = false;
    bool _adaptiveBanner = false;
    bool isBannerClicked = false;
    bool AdShowingAtTheMoment = false;
    std::string currentActiveSceneName;
    /// UTC; the interstitial time gap counts from here.
    UtcTime lastAdShownTime{};
    bool AdsSDKInitialized = false;
    bool bannerCalledBeforeInit = false;
    bool bannerHideCallSent = false;
    bool bigBannerHideCallSent = false;
    bool bannerBeingShown = false;
    bool BigbannerBeingShown = false;
    bool OpenAdCheck_BannerBeingShown = false;
    bool OpenAdCheck_BigBannerBeingShown = false;
    bool SDKInitCallSent = false;
    bool AdmobSDKInitialized = false;

    /// The facade's first-frame values.
    void resetOnFirstFrame(const std::string& splashSceneName, UtcTime now) {
        AdShowingAtTheMoment = false;
        currentActiveSceneName = splashSceneName;
        lastAdShownTime = now;
        AdsSDKInitialized = false;
        bannerCalledBeforeInit = false;
        bannerHideCallSent = false;
        bigBannerHideCallSent = false;
        bannerBeingShown = false;
        BigbannerBeingShown = false;
        OpenAdCheck_BannerBeingShown = false;
        OpenAdCheck_BigBannerBeingShown = false;
        SDKInitCallSent = false;
    }
    bool onSplash(const std::string& splashSceneName) const { return currentActiveSceneName == splashSceneName; }
};

}  // namespace vantrel
