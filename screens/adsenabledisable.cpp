/*
 * Turns enabling and disabling of its object into one ad request each, and keeps no state of its
 * own.
 */
#include "screens/adsenabledisable.h"

#include "engine/reflect/type_builder.h"
#include "screens/screen_ads.h"

namespace snipwell {

void Adsenabledisable::bind(engine::TypeBuilder<Adsenabledisable>&) {}

void Adsenabledisable::onEnable() {
    screenAds(*this).interstitial("AdsEnableDisable");
}

void Adsenabledisable::onDisable() {
    screenAds(*this).hideBigBanner();
}

}  // namespace snipwell
