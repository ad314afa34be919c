#pragma once
// App-open ads from Google Mobile Ads. When it is the selected manager it also starts the
// networks: AdMob first, then AppLovin MAX unless interstitials and rewarded videos are both AdMob.

#include <memory>

#include "engine/core/signal.h"
#include "monetization/ads/open_ads_manager_of.h"
#include "services/googlemobileads/gma_ads.h"
#include "services/googlemobileads/gma_types.h"

namespace vantrel {

class AdmobOpenAds : public OpenAdsManagerOf<AdmobOpenAds> {
public:
    std::shared_ptr<snipwell::gma::AppOpenAd> appOpenAd;
    std::optional<snipwell::gma::AdRequest> adRequest;

    void InternalOpeanAdOnStartup() override;
    void LoadOpenAds() override;
    void showOpenAdInternal() override;
    bool IsOpenAdAvailable() override;

private:
    void attachEvents(snipwell::gma::AppOpenAd& ad);
    void onMaxInitialised() override;
    void onAdmobInitialised() override;
};

}  // namespace vantrel
