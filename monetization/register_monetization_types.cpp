/*
 * Adds the monetization layer's components to the engine's type registry in one call, each under a
 * string equal to its class name.
 */
#include "monetization/register_monetization_types.h"

#include "engine/reflect/type_registry.h"
#include "monetization/admob_banners.h"
#include "monetization/admob_rv_inter.h"
#include "monetization/ads_demo.h"
#include "monetization/interestitials_manager.h"
#include "monetization/max_banners.h"
#include "monetization/rv_manager.h"
#include "monetization/admob_open_ads.h"
#include "monetization/google_play_review_manager.h"
#include "monetization/max_open_ads.h"
#include "monetization/vantrel.h"
#include "monetization/vantrel_apps_flyer.h"

namespace vantrel {

// A new component needs its header included above and a line here, with the string kept equal to
// the class name by hand. OpenAdsManager has no line because its pure virtual methods mean it
// cannot be created itself.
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
