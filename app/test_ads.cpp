#include "app/test_ads.h"

#include <string>

#include "engine/core/world_ref.h"
#include "monetization/vantrel.h"
#include "platform/test_ads/ad_screen.h"
#include "platform/test_ads/test_ad_overlay.h"

namespace snipwell {

void showTestAds(engine::World& world, const std::shared_ptr<AdScreen>& screen) {
    // The networks are not told the placement; the layer keeps the last one per format.
    screen->placementOf = [&world](const std::string& format) -> std::string {
        const vantrel::Vantrel* v = vantrel::Vantrel::Instance(world);
        if (!v) return {};
        if (format == "Interstitial") return v->Placeholder_Inter;
        if (format == "Rewarded") return v->Placeholder_RV;
        if (format == "Rewarded interstitial") return v->Placeholder_RVInter;
        if (format == "App open") return v->Placeholder_OpenAd;
        return {};
    };
    TestAdOverlay::install(world, screen);
}

}  // namespace snipwell
