#include "monetization/register_monetization_types.h"

#include "engine/reflect/type_registry.h"
#include "monetization/admob_open_ads.h"
#include "monetization/google_play_review_manager.h"
#include "monetization/max_open_ads.h"
#include "monetization/vantrel.h"
#include "monetization/vantrel_apps_flyer.h"

namespace vantrel {

void registerMonetizationTypes(engine::TypeRegistry& registry) {
    registry.add<Vantrel>("Vantrel");
    registry.add<Vantrel_AppsFlyer>("Vantrel_AppsFlyer");
    registry.add<AdmobOpenAds>("AdmobOpenAds");
    registry.add<MaxOpenAds>("MaxOpenAds");
    registry.add<GooglePlayReviewManager>("GooglePlayReviewManager");
}

}  // namespace vantrel
