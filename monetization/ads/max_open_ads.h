#pragma once
// App-open ads from AppLovin MAX. When it is the selected manager it also starts the networks:
// MAX first, then Google Mobile Ads when any format is on AdMob.

#include <vector>

#include "engine/core/signal.h"
#include "monetization/ads/open_ads_manager_of.h"

namespace vantrel {

class MaxOpenAds : public OpenAdsManagerOf<MaxOpenAds> {
public:
    /// The load asked for at start-up has not answered yet.
    bool flg_loadOpenAdonStartUpForInterLoading = false;

    void InternalOpeanAdOnStartup() override;
    void LoadOpenAds() override;
    void showOpenAdInternal() override;
    bool IsOpenAdAvailable() override;

protected:
    void start() override;

private:
    void onMaxInitialised() override;
    void onAdmobInitialised() override;
};

}  // namespace vantrel
