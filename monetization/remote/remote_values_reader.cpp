/*
 * Builds one RemoteValues by asking Remote Config for a fixed list of keys and converting each
 * answer to a bool, int or float. Nothing is fetched or activated here, so freshly fetched values
 * show up only if they were activated before the call.
 */
#include "monetization/remote/remote_values_reader.h"

#include <string>

#include "services/firebase/remote_config.h"

namespace vantrel {

RemoteValues readRemoteValues(snipwell::firebase::FirebaseRemoteConfig& remote) {
    const auto flag = [&remote](const char* key) { return remote.GetValue(key).BooleanValue(); };
    const auto number = [&remote](const char* key) { return remote.GetValue(key).LongValue(); };
    RemoteValues v;
    v.EnableLogs = flag("SDKEnableLogs");
    v.DoubleBannerAds = flag("SDKDoubleBannerAds");
    v.EnableOpenAds = flag("SDKEnableOpenAds");
    v.ShowMultipleOpenAds = flag("SDKMultipleOpenAds");
    v.EnableQualityControl = flag("SDKEnableQualityControl");
    // The long is narrowed to int, so the remote number must fit the int range; 30 arrives as 30.
    v.adTimerInter = static_cast<int>(number("SDK_adTimerInter"));
    v.isBannerAdaptive = flag("SDKisBannerAdaptive");
    v.enableFirebaseLogs = flag("SDKEnableFirebaseLogs");
    v.maxWaitToShowOpenAd = static_cast<float>(number("SDKmaxWaitToShowOpenAd"));
    // This key, isRVInterAdmob and isBannerCollapseable have no SDK prefix, unlike the rest; each
    // string must match the remote key exactly.
    v.UserReviewLevelNo = static_cast<int>(number("UserReviewLevelNo"));
    v.isBannerAdmob = flag("SDKisBannerAdmob");
    v.isOpenAdsAdmob = flag("SDKisOpenAdsAdmob");
    v.isTestModeEnabled = flag("SDKTestMode");
    v.EnableNoInternetCheck = flag("SDKEnableNoInternetCheck");
    v.SDKSessionNumberToShowOpenAdFrom = static_cast<int>(number("SDKSessionNumberToShowOpenAdFrom"));
    v.areIntertitialsAdmob = flag("SDKareIntertitialsAdmob");
    v.areRewardedAdmob = flag("SDKareRewardedAdmob");
    v.EnableInAppReview = flag("SDKEnableInAppReview");
    v.isRVInterAdmob = flag("isRVInterAdmob");
    v.isBannerCollapseable = flag("isBannerCollapseable");
    v.EnableForceUpdate = flag("SDKEnableForceUpdate");
    return v;
}

}  // namespace vantrel
