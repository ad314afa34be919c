#pragma once
// What the layer is told: the values the level designers set on the facade and the values remote
// configuration overwrites when its fetch completes. Read by every manager at the moment of each
// request; written only by the scene, the facade's first-frame reset and applyRemote.

#include <string>

#include "engine/core/object_ref.h"
#include "monetization/core/remote_values.h"

namespace vantrel {

struct VantrelSettings {
    std::string SplashSceneName;
    std::string MainMenuSceneName;
    bool GetValuesFromFirebase = false;
    bool EnableLogs = false;
    bool DoubleBannerAds = false;
    bool EnableOpenAds = true;
    bool EnableNoInternetCheck = false;
    bool EnableBannerOnInit = false;
    bool isChildDirected = false;
    std::string AdmobOpenAdID;
    std::string AdmobBannerID;
    std::string AdmobBigBannerID;
    std::string AdmobInterID;
    std::string AdmobRVideoID;
    std::string AdmobRVInterID;
    std::string ApplovinSDKKey;
    std::string ApplovinOpenAdID;
    std::string ApplovinBannerUnitID;
    std::string ApplovinBigBannerUnitID;
    std::string ApplovoinInterestitialUnitID;
    std::string ApplovoinRewardedVideoUnitID;
    bool areIntertitialsAdmob = false;
    bool areRewardedAdmob = false;
    engine::ObjectRef OpenAdBG;
    engine::ObjectRef RateUsDialog;
    engine::ObjectRef NoInternetDialog;
    bool EnableQualityControl = false;
    int adTimerInter = 30;
    bool enableFirebaseLogs = true;
    int UserReviewLevelNo = 3;
    bool isBannerAdmob = false;
    bool isBannerAdaptive = true;
    bool isBannerCollapseable = false;
    bool isRVInterAdmob = false;
    bool isOpenAdsAdmob = false;
    bool ShowMultipleOpenAds = true;
    float maxWaitToShowOpenAd = 10.0f;
    bool isTestModeEnabled = false;
    bool EnableForceUpdate = true;
    engine::ObjectRef RVInterObj;

    /// The facade's first-frame values; they replace both the construction and the scene values.
    void resetOnFirstFrame();
    /// The fetched values, all at once; in test mode the AdMob unit ids become the public test ids.
    void applyRemote(const RemoteValues& values);
};

}  // namespace vantrel
