#pragma once
// App-open ads from AppLovin MAX. When it is the selected manager it also starts the networks:
// MAX first, then Google Mobile Ads when any format is on AdMob.

#include <vector>

#include "engine/core/scene_singleton.h"
#include "engine/core/signal.h"
#include "monetization/ads/open_ads_manager.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace vantrel {

class MaxOpenAds : public OpenAdsManager {
public:
    /// Methods by name: delayLoadCall.
    static void bind(engine::TypeBuilder<MaxOpenAds>& t);
    static MaxOpenAds* Instance(const engine::World& world) { return instance_.find(world); }

    /// The load asked for at start-up has not answered yet.
    bool flg_loadOpenAdonStartUpForInterLoading = false;

    void InternalOpeanAdOnStartup() override;
    void LoadOpenAds() override;
    void showOpenAdInternal() override;
    bool IsOpenAdAvailable() override;

protected:
    void awake() override;
    void start() override;

private:
    void onMaxInitialised() override;
    void onAdmobInitialised() override;

    static inline engine::SceneSingleton<MaxOpenAds> instance_;
};

}  // namespace vantrel
