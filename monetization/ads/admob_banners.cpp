/*
 * Shows, hides and reports two AdMob banners, a simple one and a big medium rectangle, each with
 * its own view, request and connections. Showing marks the banner's slot in the layer's state,
 * destroys the view held before, then creates, subscribes and loads a new one. The view's events
 * come back through handoff_ to a handler for each size, and the load and click handlers meet in
 * loaded and clicked, where `big` picks the slot. Hiding updates the slot and destroys the view.
 */
#include "monetization/ads/admob_banners.h"

#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "monetization/ads/banner_slot.h"
#include "monetization/ads/held_ad.h"
#include "monetization/analytics/firebase_manager.h"
#include "monetization/analytics/paid_impression_reports.h"
#include "monetization/analytics/vantrel_adjust.h"
#include "monetization/analytics/vantrel_bytebrew.h"
#include "monetization/core/log_text.h"
#include "services/googlemobileads/google_mobile_ads.h"
#include "services/outside_services.h"

namespace vantrel {

namespace {
using Format = FirebaseManager::AdFormats;
using Status = FirebaseManager::AdStatus;
using snipwell::gma::AdPosition;

/// The "collapsible" extra for a banner at `position`; none in the centre.
const char* collapsibleSide(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
        case AdPosition::TopLeft:
        case AdPosition::TopRight:
            return "top";
        case AdPosition::Bottom:
        case AdPosition::BottomLeft:
        case AdPosition::BottomRight:
            return "bottom";
        case AdPosition::Center:
            return nullptr;
    }
    // Reached only by a value outside the cases above, which gets no extra, like the centre.
    return nullptr;
}
}  // namespace

void AdmobBanners::bind(engine::TypeBuilder<AdmobBanners>& t) {
    t.method("hideBanner", &AdmobBanners::hideBanner);
    t.method("hideBigBanner", &AdmobBanners::hideBigBanner);
}

// The connections go before the base's own teardown, so banner events stop reaching this manager
// first.
void AdmobBanners::onDestroy() {
    simpleConnections_.clear();
    bigConnections_.clear();
    AdFormatManager::onDestroy();
}

// `big` is fixed in each handler at subscription, so one set of lambdas serves both banners. The
// connections go to the list that destroyHeldAd receives along with the same view. handoff_ must
// be bound by then, which the base does in awake.
void AdmobBanners::subscribe(snipwell::gma::BannerView& view, bool big) {
    auto& into = big ? bigConnections_ : simpleConnections_;
    into.push_back(
        handoff_.relay(view.OnBannerAdLoaded, [this, big] { big ? BigHandleOnAdLoaded() : SimpleHandleOnAdLoaded(); }));
    into.push_back(handoff_.relay(view.OnBannerAdLoadFailed, [this, big](const snipwell::gma::LoadAdError& error) {
        big ? BigHandleOnAdFailedToLoad(error) : SimpleHandleOnAdFailedToLoad(error);
    }));
    // Opened full-screen content is what this manager counts as a click; see clicked.
    into.push_back(handoff_.relay(view.OnAdFullScreenContentOpened,
                                  [this, big] { big ? BigHandleOnAdOpened() : SimpleHandleOnAdOpened(); }));
    into.push_back(handoff_.relay(view.OnAdFullScreenContentClosed,
                                  [this, big] { big ? BigHandleOnAdClosed() : SimpleHandleOnAdClosed(); }));
    into.push_back(handoff_.relay(view.OnAdPaid, [this, big](const snipwell::gma::AdValue& value) {
        big ? onBigBannerAdPaid(value) : onBannerAdPaid(value);
    }));
}

// Replaces any simple banner with a new one. The service is tested late on purpose of order:
// without it the request is still marked in the slot and the old banner still goes, but nothing
// new is created.
void AdmobBanners::ShowBanner(snipwell::gma::AdSize adSize, AdPosition bannerPosition, bool CanBannerBeCollapseAble,
                              bool CanBannerBeAdaptive) {
    LayerHost* v = host();
    auto gma = snipwell::outsideServices().googleMobileAds;
    if (!v) return;
    BannerSlot::of(v->state(), false).showRequested();
    CurrentSimpleBannerSize = adSize;
    CurrentSimpleBannerPosition = bannerPosition;
    log(std::string("Banner Size is Adaptive:") + flagText(v->settings().isBannerAdaptive) +
        " Unless it is Overridden: Override Value is " + flagText(CanBannerBeAdaptive));
    // The setting, the caller's flag and the service must all be there for the adaptive size. With
    // the setting on and CanBannerBeAdaptive false, adSize stays as passed.
    if (v->settings().isBannerAdaptive && CanBannerBeAdaptive && gma) {
        CurrentSimpleBannerSize =
            gma->GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(snipwell::gma::AdSize::FullWidth);
        log("Showing Adaptive Banner");
    } else {
        log("Showing Custom Size Banner");
    }
    // The old view goes before the new one is made, so at most one simple banner is held.
    destroyHeldAd(SimplebannerView, simpleConnections_);
    if (!gma) return;
    SimplebannerView =
        gma->CreateBannerView(v->settings().AdmobBannerID, CurrentSimpleBannerSize, CurrentSimpleBannerPosition);
    // Starts from an empty request, or a "collapsible" extra from an earlier call would carry over
    // to this one.
    SimpleBannerRequest = {};
    if (CanBannerBeCollapseAble && v->settings().isBannerCollapseable) {
        log("Banners are Collapseable");
        // A centred banner has no side to collapse to, so it loads as an ordinary one. TopLeft,
        // for example, gives "top".
        if (const char* side = collapsibleSide(CurrentSimpleBannerPosition))
            SimpleBannerRequest.AddExtra("collapsible", side);
    }
    if (!SimplebannerView) return;
    // Subscribed before LoadAd, so that a quick result is not missed.
    subscribe(*SimplebannerView, false);
    SimplebannerView->LoadAd(SimpleBannerRequest);
    FirebaseManager::Instance().logAdmobData(Status::AdRequest, Format::Banner, "", nullptr);
}

// Same order as ShowBanner, but the size is fixed to the medium rectangle and there is no adaptive
// or collapsible choice.
void AdmobBanners::showBigBanner(AdPosition bigBannerPosition) {
    LayerHost* v = host();
    auto gma = snipwell::outsideServices().googleMobileAds;
    if (!v) return;
    BannerSlot::of(v->state(), true).showRequested();
    CurrentBigBannerPosition = bigBannerPosition;
    destroyHeldAd(BigBannerView, bigConnections_);
    if (!gma) return;
    BigBannerView = gma->CreateBannerView(v->settings().AdmobBigBannerID, snipwell::gma::AdSize::MediumRectangle(),
                                          CurrentBigBannerPosition);
    BigBannerRequest = {};
    if (!BigBannerView) return;
    subscribe(*BigBannerView, true);
    BigBannerView->LoadAd(BigBannerRequest);
    // Logged after LoadAd, so a view that could not be created counts as no request.
    FirebaseManager::Instance().logAdmobData(Status::AdRequest, Format::MedRect, "", nullptr);
}

void AdmobBanners::hideBanner() {
    LayerHost* v = host();
    if (!v) return;
    // The slot is told even when no view is held; the log line appears only if destroyHeldAd
    // reports that it destroyed one.
    BannerSlot::of(v->state(), false).hidden();
    if (destroyHeldAd(SimplebannerView, simpleConnections_)) log("Hiding BannerAds");
}

void AdmobBanners::hideBigBanner() {
    LayerHost* v = host();
    if (!v) return;
    BannerSlot::of(v->state(), true).hidden();
    if (destroyHeldAd(BigBannerView, bigConnections_)) log("Hiding BigBannerAds: ");
}

// Common end of both load events. The slot decides whether the banner stays: it is handed the hide
// that matches `big`, and a false answer ends here before anything is reported.
void AdmobBanners::loaded(bool big) {
    LayerHost* v = host();
    if (!v) return;
    log(big ? "BigBannerHandleAdLoaded event received" : "BannerHandleAdLoaded event received");
    BannerSlot slot = BannerSlot::of(v->state(), big);
    // A load that ends in a hide is no impression.
    if (!slot.settleLoad([this, big] { big ? hideBigBanner() : hideBanner(); })) return;
    FirebaseManager::Instance().logAdmobData(Status::AdImpression, slot.format, slot.placement, nullptr);
    Vantrel_ByteBrew::Instance().trackBannerAd(slot.placement, "DefaultAdmobBannerID", "Admob");
}

void AdmobBanners::SimpleHandleOnAdLoaded() {
    loaded(false);
}

void AdmobBanners::BigHandleOnAdLoaded() {
    loaded(true);
}

void AdmobBanners::SimpleHandleOnAdFailedToLoad(const snipwell::gma::LoadAdError& error) {
    log("BannerHandleFailedToReceiveAd event received with message: " + error.GetMessage());
}

void AdmobBanners::BigHandleOnAdFailedToLoad(const snipwell::gma::LoadAdError& error) {
    log("BigBannerHandleFailedToReceiveAd event received with message: " + error.GetMessage());
}

// Common end of both opened events. Open ads are paused before the click is reported; without a
// layer there is nothing to pause and the click goes unreported.
void AdmobBanners::clicked(bool big) {
    LayerHost* v = host();
    if (!v) return;
    log("BannerAd Clicked");
    markBannerClicked(*v);
    const BannerSlot slot = BannerSlot::of(v->state(), big);
    FirebaseManager::Instance().logAdmobData(Status::AdClick, slot.format, slot.placement, nullptr);
}

void AdmobBanners::SimpleHandleOnAdOpened() {
    clicked(false);
}

void AdmobBanners::BigHandleOnAdOpened() {
    // The big banner logs its own line first, and clicked then adds the shared "BannerAd Clicked",
    // so one big click leaves two lines.
    log("BigBannerHandleAdOpened event received");
    clicked(true);
}

void AdmobBanners::SimpleHandleOnAdClosed() {
    log("BannerHandleAdClosed event received");
}

void AdmobBanners::BigHandleOnAdClosed() {
    log("BannerHandleAdClosed event received");
}

// Needs no test for the layer, since log does nothing without one, and the revenue is reported
// either way. The log shows the figure from admobRevenue, while the reports get the SDK's value
// unchanged.
void AdmobBanners::onBannerAdPaid(const snipwell::gma::AdValue& value) {
    log("onBannerAdPaid " + realText(admobRevenue(value.Value)) + " " + value.CurrencyCode);
    Vantrel_Adjust::Instance().trackAdmobRevenue(value);
    reportAdmobPaid(Format::Banner, value);
}

void AdmobBanners::onBigBannerAdPaid(const snipwell::gma::AdValue& value) {
    log("onBigBannerAdPaid " + realText(admobRevenue(value.Value)) + " " + value.CurrencyCode);
    Vantrel_Adjust::Instance().trackAdmobRevenue(value);
    // MedRect keeps the big banner's revenue apart from the simple one's, which is reported as
    // Banner.
    reportAdmobPaid(Format::MedRect, value);
}

}  // namespace vantrel
