#pragma once
// The remote switches as one value: read from Remote Config in one go when its fetch completes,
// then handed to their owners in one step, so no manager ever sees half of a fetch.

namespace vantrel {

struct RemoteValues {
    bool EnableLogs = false;
    bool DoubleBannerAds = false;
    bool EnableOpenAds = true;
    bool ShowMultipleOpenAds = false;
    bool EnableQualityControl = false;
    int adTimerInter = 0;
    bool isBannerAdaptive = true;
    bool enableFirebaseLogs = true;
    float maxWaitToShowOpenAd = 7.0f;
    int UserReviewLevelNo = 5;
    bool isBannerAdmob = false;
    bool isOpenAdsAdmob = false;
    bool isTestModeEnabled = false;
    bool EnableNoInternetCheck = false;
    int SDKSessionNumberToShowOpenAdFrom = 0;
    bool areIntertitialsAdmob = false;
    bool areRewardedAdmob = false;
    bool EnableInAppReview = false;
    bool isRVInterAdmob = false;
    bool isBannerCollapseable = false;
    bool EnableForceUpdate = false;
};

}  // namespace vantrel
