/*
 * Drives the MAX banner and the MRec through their whole life: a show call creates and shows the
 * view, the network's events come back through the hand-off, and a hide destroys the view. The
 * state that decides what a late load may do lives in the layer host, not here: a show clears the
 * hide mark, a hide goes through BannerSlot, and the load handler lets the slot settle which of
 * the two wins. Both sizes share the load and click handling, told apart by the big flag, and
 * report to analytics as Banner or MedRect.
 */
#include "monetization/ads/max_banners.h"

#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "monetization/ads/banner_slot.h"
#include "monetization/analytics/firebase_manager.h"
#include "monetization/analytics/paid_impression_reports.h"
#include "monetization/core/log_text.h"
#include "services/applovinmax/applovin_max.h"
#include "services/outside_services.h"

namespace vantrel {

namespace {
using Format = FirebaseManager::AdFormats;
using Status = FirebaseManager::AdStatus;
}  // namespace

void MaxBanners::bind(engine::TypeBuilder<MaxBanners>& t) {
    t.method("hideBanner", &MaxBanners::hideBanner);
    t.method("hideBigBanner", &MaxBanners::hideBigBanner);
}

void MaxBanners::onDestroy() {
    // The relayed handlers are bound to this object, so their connections go before the base class
    // tears down.
    connections_.clear();
    AdFormatManager::onDestroy();
}

void MaxBanners::start() {
    auto max = snipwell::outsideServices().appLovinMax;
    if (!max) return;
    using M = MaxBanners;
    // The handlers write the same layer state as the show and hide calls, so each one is relayed
    // to the main thread instead of being connected directly.
    connections_.push_back(handoff_.relay(max->Banner.OnAdLoadedEvent, this, &M::SimpleHandleOnAdLoaded));
    connections_.push_back(handoff_.relay(max->Banner.OnAdLoadFailedEvent, this, &M::SimpleHandleOnAdFailedToLoad));
    connections_.push_back(handoff_.relay(max->Banner.OnAdRevenuePaidEvent, this, &M::OnAdRevenuePaidEventBanner));
    connections_.push_back(handoff_.relay(max->Banner.OnAdClickedEvent, this, &M::onBannerClicked));
    connections_.push_back(handoff_.relay(max->MRec.OnAdLoadedEvent, this, &M::BigHandleOnAdLoaded));
    connections_.push_back(handoff_.relay(max->MRec.OnAdLoadFailedEvent, this, &M::BigHandleOnAdFailedToLoad));
    connections_.push_back(handoff_.relay(max->MRec.OnAdRevenuePaidEvent, this, &M::OnAdRevenuePaidEventBigBanner));
    connections_.push_back(handoff_.relay(max->MRec.OnAdClickedEvent, this, &M::onBigBannerClicked));
}

void MaxBanners::ShowBanner(snipwell::max::BannerPosition bannerPosition, bool canBannerBeAdaptive) {
    LayerHost* v = host();
    if (!v) return;
    // Cleared ahead of the SDK check, so that even a show that is only remembered withdraws an
    // earlier hide.
    v->state().bannerHideCallSent = false;
    isBannerOverridden = canBannerBeAdaptive;
    CurrentSimpleBannerPosition = bannerPosition;
    log(std::string("Banner Size is Adaptive:") + flagText(v->settings().isBannerAdaptive) +
        " Unless it is Overridden: Override Value is " + flagText(isBannerOverridden));
    if (!v->state().AdsSDKInitialized) {
        // Position and override are already stored above; this flag adds that a show was asked
        // for. No view is created and no ad request is reported on this path.
        v->state().bannerCalledBeforeInit = true;
        log(" Calling Show Banner SDK is not Initialized. Make sure you have called init funtion.");
        return;
    }
    auto max = snipwell::outsideServices().appLovinMax;
    if (!max) return;
    const std::string& unit = v->settings().ApplovinBannerUnitID;
    // Both the setting and the caller's flag must be true. With isBannerAdaptive true and
    // canBannerBeAdaptive false, the plain banner below is created.
    if (v->settings().isBannerAdaptive && isBannerOverridden) {
        max->CreateBanner(unit, bannerPosition);
        max->SetBannerExtraParameter(unit, "adaptive_banner", "true");
        log("Showing Adaptive Banner");
    } else {
        log("Showing Banner: Size Banner");
        max->CreateBanner(unit, bannerPosition);
        max->SetBannerBackgroundColor(unit, snipwell::max::Color{0, 0, 0, 1});
    }
    max->ShowBanner(unit);
    FirebaseManager::Instance().logMaxAdData(Status::AdRequest, Format::Banner, "", nullptr);
}

void MaxBanners::showBigBanner(snipwell::max::AdViewPosition bigBannerPosition) {
    LayerHost* v = host();
    if (!v) return;
    v->state().bigBannerHideCallSent = false;
    CurrentBigBannerPosition = bigBannerPosition;
    if (!v->state().AdsSDKInitialized) {
        // The new position is kept, but no counterpart of bannerCalledBeforeInit is set, so
        // nothing records that a show was asked for.
        log("SDK is not Initialized. Make sure you have called init function.");
        return;
    }
    auto max = snipwell::outsideServices().appLovinMax;
    if (!max) return;
    FirebaseManager::Instance().logMaxAdData(Status::AdRequest, Format::MedRect, "", nullptr);
    max->CreateMRec(v->settings().ApplovinBigBannerUnitID, bigBannerPosition);
    max->ShowMRec(v->settings().ApplovinBigBannerUnitID);
}

void MaxBanners::hideBanner() {
    LayerHost* v = host();
    if (!v) return;
    // The slot is marked before MAX is looked up, so the hide is recorded even without the service
    // and a load still under way will find it.
    BannerSlot::of(v->state(), false).hidden();
    log("Hiding BannerAds");
    // The view is destroyed rather than just hidden, which is why ShowBanner creates it anew on
    // every call.
    if (auto max = snipwell::outsideServices().appLovinMax) max->DestroyBanner(v->settings().ApplovinBannerUnitID);
}

void MaxBanners::hideBigBanner() {
    LayerHost* v = host();
    if (!v) return;
    BannerSlot::of(v->state(), true).hidden();
    log("Hiding BigBannerAds: ");
    if (auto max = snipwell::outsideServices().appLovinMax) max->DestroyMRec(v->settings().ApplovinBigBannerUnitID);
}

void MaxBanners::loaded(bool big, const snipwell::max::AdInfo& info) {
    LayerHost* v = host();
    if (!v) return;
    log(big ? "BigBannerHandleAdLoaded event received" : "BannerHandleAdLoaded event received");
    BannerSlot slot = BannerSlot::of(v->state(), big);
    // The slot receives the hide to run if one was requested while this ad was loading. With big
    // true that is hideBigBanner, which marks the slot again and destroys the MRec.
    slot.settleLoad([this, big] { big ? hideBigBanner() : hideBanner(); });
    // Unlike AdMob's, the impression is reported also when the load ends in a hide.
    FirebaseManager::Instance().logMaxAdData(Status::AdImpression, slot.format, slot.placement, &info);
}

void MaxBanners::SimpleHandleOnAdLoaded(const std::string&, const snipwell::max::AdInfo& info) {
    loaded(false, info);
}

void MaxBanners::BigHandleOnAdLoaded(const std::string&, const snipwell::max::AdInfo& info) {
    loaded(true, info);
}

void MaxBanners::SimpleHandleOnAdFailedToLoad(const std::string&, const snipwell::max::ErrorInfo& error) {
    log("BannerHandleFailedToReceiveAd event received with message: " + error.Message);
    // The app-open code hides a banner, and marks it for return, only while this flag is set.
    // After a failed load it must therefore be false.
    if (LayerHost* v = host()) v->state().bannerBeingShown = false;
}

void MaxBanners::BigHandleOnAdFailedToLoad(const std::string&, const snipwell::max::ErrorInfo& error) {
    log("BigBannerHandleFailedToReceiveAd event received with message: " + error.Message);
    if (LayerHost* v = host()) v->state().BigbannerBeingShown = false;
}

// The click mark on the host is the same for both sizes; the slot supplies the format and
// placement that tell them apart in the report.
void MaxBanners::clicked(bool big, const snipwell::max::AdInfo& info) {
    LayerHost* v = host();
    if (!v) return;
    log("BannerAd Clicked");
    markBannerClicked(*v);
    const BannerSlot slot = BannerSlot::of(v->state(), big);
    FirebaseManager::Instance().logMaxAdData(Status::AdClick, slot.format, slot.placement, &info);
}

void MaxBanners::onBannerClicked(const std::string&, const snipwell::max::AdInfo& info) {
    clicked(false, info);
}

void MaxBanners::onBigBannerClicked(const std::string&, const snipwell::max::AdInfo& info) {
    clicked(true, info);
}

void MaxBanners::OnAdRevenuePaidEventBanner(const std::string&, const snipwell::max::AdInfo& info) {
    // The check guards only this log line; reportMaxPaid is called whatever it answers.
    if (FirebaseManager::Instance().isFirebaseOkToUse()) log("OnAdRevenuePaidEventBanner done");
    reportMaxPaid(Format::Banner, info);
    log("OnAdRevenuePaidEvent done");
}

void MaxBanners::OnAdRevenuePaidEventBigBanner(const std::string&, const snipwell::max::AdInfo& info) {
    if (FirebaseManager::Instance().isFirebaseOkToUse()) log("OnAdRevenuePaidEventBigBanner done");
    reportMaxPaid(Format::MedRect, info);
    log("OnAdRevenuePaidEvent done");
}

}  // namespace vantrel
