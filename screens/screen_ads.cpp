/*
 * Puts the screens' ad requests behind one object per world. install hands it the operations,
 * screenAds fetches it through a component's world, and without operations the requests do
 * nothing. An interstitial must also pass checks for connection, availability and levels played.
 */
#include "screens/screen_ads.h"

#include <string>

#include "core/clamped_step.h"
#include "core/pref_keys.h"
#include "engine/base/console.h"
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "screens/ad_operations.h"
#include "services/bytebrew/bytebrew.h"

namespace snipwell {

void ScreenAds::install(engine::World& world, std::shared_ptr<AdOperations> operations) {
    world.system<ScreenAds>().operations_ = std::move(operations);
}

ScreenAds& screenAds(const engine::Component& screen) {
    return screen.world().system<ScreenAds>();
}

void ScreenAds::topBanner(const std::string& placement) {
    if (!operations_) return;
    operations_->ShowBanner(placement, gma::AdSize::Banner(), gma::AdPosition::Top, max::BannerPosition::TopCenter,
                            operations_->collapsibleBanner(), operations_->adaptiveBanner());
}

void ScreenAds::hideBigBanner() {
    if (operations_) operations_->hideBigBanner();
}

bool ScreenAds::interstitial(const std::string& placement, const AdCount* count) {
    if (!operations_) return false;
    if (!operations_->isInternetAvailable()) return false;
    if (!operations_->isInterestitialAvailable()) return false;
    const double played = readPref(world_.prefs(), prefkey::kTotalLevelPlayed);
    // The comparison is strict: with firstAdLevel() at 3, three levels played are too few and four
    // are enough.
    if (!(operations_->firstAdLevel() < played)) return false;
    operations_->ShowInterestitial(placement);
    // Counts requests made, as no result of the show is looked at. A counter at 2 becomes 3, and
    // the event carries 3.
    if (count) {
        count->counter = clampedStep(count->counter, 1);
        ByteBrew::NewCustomEvent(count->event, {{"InterstitalCount", std::to_string(count->counter)}});
    }
    return true;
}

// placement is taken by value because the routine resumes when the caller's string may be gone;
// screen is a reference and must outlive the half second.
engine::Routine ScreenAds::bannerRoutine(engine::Component& screen, std::string placement) {
    co_await engine::wait::seconds(0.5f);
    screenAds(screen).topBanner(placement);
    screen.world().console().info("banerrr");
}

}  // namespace snipwell
