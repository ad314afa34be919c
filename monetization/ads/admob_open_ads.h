#pragma once
// App-open ads from Google Mobile Ads. When it is the selected manager it also starts the
// networks: AdMob first, then AppLovin MAX unless interstitials and rewarded videos are both AdMob.

#include <memory>

#include "engine/core/scene_singleton.h"
#include "engine/core/signal.h"
#include "monetization/ads/open_ads_manager.h"
#include "services/googlemobileads/gma_ads.h"
#include "services/googlemobileads/gma_types.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace vantrel {

class AdmobOpenAds : public OpenAdsManager {
public:
    /// Methods by name: delayLoadCall.
    static void bind(engine::TypeBuilder<AdmobOpenAds>& t);
    static AdmobOpenAds* Instance(const engine::World& world) { return instance_.find(world); }

    std::shared_ptr<snipwell::gma::AppOpenAd> appOpenAd;
    std::optional<snipwell::gma::AdRequest> adRequest;

    void InternalOpeanAdOnStartup() override;
    void LoadOpenAds() override;
    void showOpenAdInternal() override;
    bool IsOpenAdAvailable() override;

protected:
    void awake() override;

private:
    void attachEvents(snipwell::gma::AppOpenAd& ad);
    void onMaxInitialised() override;
    void onAdmobInitialised() override;

    static inline engine::SceneSingleton<AdmobOpenAds> instance_;
};

}  // namespace vantrel
