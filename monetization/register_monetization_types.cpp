/*
 * Adds the layer's components to the engine's type registry, each under a string name.
 */
#include "monetization/register_monetization_types.h"

#include "engine/reflect/type_registry.h"
#include "monetization/ads/admob_banners.h"
#include "monetization/ads/admob_open_ads.h"
#include "monetization/ads/admob_rv_inter.h"
#include "monetization/ads/interestitials_manager.h"
#include "monetization/ads/max_banners.h"
#include "monetization/ads/max_open_ads.h"
#include "monetization/ads/rv_manager.h"
#include "monetization/analytics/vantrel_apps_flyer.h"
#include "monetization/demo/ads_demo.h"
#include "monetization/review/google_play_review_manager.h"
#include "monetization/vantrel.h"

namespace vantrel {

// A new component type needs a line here. The string is separate from the class name, so a renamed
// class can keep the string that existing data uses. OpenAdsManager has no line: it is abstract,
// and MaxOpenAds names it as its base in bind.
void registerMonetizationTypes(engine::TypeRegistry& registry) {
    registry.add<Vantrel>("Vantrel");
    registry.add<Vantrel_AppsFlyer>("Vantrel_AppsFlyer");
    registry.add<InterestitialsManager>("InterestitialsManager");
    registry.add<RVManager>("RVManager");
    registry.add<AdmobRVInter>("AdmobRVInter");
    registry.add<AdmobBanners>("AdmobBanners");
    registry.add<MaxBanners>("MaxBanners");
    registry.add<AdsDemo>("AdsDemo");
    registry.add<AdmobOpenAds>("AdmobOpenAds");
    registry.add<MaxOpenAds>("MaxOpenAds");
    registry.add<GooglePlayReviewManager>("GooglePlayReviewManager");
}

}  // namespace vantrel
