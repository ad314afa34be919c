/*
 * Holds the two bulk writes to the settings, the first-frame values and the fetched ones. Both
 * overwrite fields in place, so for a field that both write the later call wins.
 */
#include "monetization/core/vantrel_settings.h"

#include "services/googlemobileads/gma_types.h"

namespace vantrel {

// Fields not listed keep what they held, among them EnableLogs, GetValuesFromFirebase, the unit
// ids and the AdMob choices for interstitials, rewarded videos and rewarded interstitials.
void VantrelSettings::resetOnFirstFrame() {
    DoubleBannerAds = false;
    EnableOpenAds = true;
    EnableNoInternetCheck = false;
    EnableQualityControl = false;
    adTimerInter = 0;
    enableFirebaseLogs = true;
    UserReviewLevelNo = 3;
    isBannerAdmob = false;
    isBannerAdaptive = true;
    isOpenAdsAdmob = false;
    ShowMultipleOpenAds = false;
    maxWaitToShowOpenAd = 10.0f;
    isTestModeEnabled = true;
    EnableForceUpdate = false;
}

// SDKSessionNumberToShowOpenAdFrom and EnableInAppReview have no field here; FetchComplete hands
// them to their own owners.
void VantrelSettings::applyRemote(const RemoteValues& r) {
    EnableLogs = r.EnableLogs;
    DoubleBannerAds = r.DoubleBannerAds;
    EnableOpenAds = r.EnableOpenAds;
    ShowMultipleOpenAds = r.ShowMultipleOpenAds;
    EnableQualityControl = r.EnableQualityControl;
    adTimerInter = r.adTimerInter;
    isBannerAdaptive = r.isBannerAdaptive;
    enableFirebaseLogs = r.enableFirebaseLogs;
    maxWaitToShowOpenAd = r.maxWaitToShowOpenAd;
    UserReviewLevelNo = r.UserReviewLevelNo;
    isBannerAdmob = r.isBannerAdmob;
    isOpenAdsAdmob = r.isOpenAdsAdmob;
    isTestModeEnabled = r.isTestModeEnabled;
    EnableNoInternetCheck = r.EnableNoInternetCheck;
    areIntertitialsAdmob = r.areIntertitialsAdmob;
    areRewardedAdmob = r.areRewardedAdmob;
    isRVInterAdmob = r.isRVInterAdmob;
    isBannerCollapseable = r.isBannerCollapseable;
    EnableForceUpdate = r.EnableForceUpdate;
    // Tested after the flag was copied above, so the fetched value decides. The former AdMob ids
    // are not kept: a later call with test mode off leaves the test ids in place. The AppLovin ids
    // are not touched.
    if (isTestModeEnabled) {
        namespace units = snipwell::gma::sample_units;
        AdmobBannerID = std::string(units::kBanner);
        AdmobBigBannerID = std::string(units::kBanner);
        AdmobOpenAdID = std::string(units::kAppOpen);
        AdmobInterID = std::string(units::kInterstitial);
        AdmobRVideoID = std::string(units::kRewarded);
        AdmobRVInterID = std::string(units::kRewardedInterstitial);
    }
}

}  // namespace vantrel
