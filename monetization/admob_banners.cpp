/*
 * Shows, hides and reports two banners, a simple one and a big one, each with its own view,
 * connection list and hide flag. Showing destroys the held view, creates a new one, subscribes to
 * its events and then loads it. The hand-off relays those events to the Simple or Big handlers,
 * which update the facade's flags and report impressions, clicks and revenue. Hiding destroys the
 * view and leaves a flag that makes a load report arriving afterwards hide again instead of
 * counting as shown.
 */
#include "monetization/admob_banners.h"

#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "monetization/firebase_manager.h"
#include "monetization/held_ad.h"
#include "monetization/log_text.h"
#include "monetization/paid_impression_reports.h"
#include "monetization/vantrel.h"
#include "monetization/vantrel_adjust.h"
#include "monetization/vantrel_bytebrew.h"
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
    // Reached only by a value outside the listed positions; it gets no extra, like the centre.
    return nullptr;
}
}  // namespace

void AdmobBanners::bind(engine::TypeBuilder<AdmobBanners>& t) {
    t.method("hideBanner", &AdmobBanners::hideBanner);
    t.method("hideBigBanner", &AdmobBanners::hideBigBanner);
}

void AdmobBanners::onDestroy() {
    // The relayed handlers capture `this`, so the connections are dropped before the rest of the
    // teardown.
    simpleConnections_.clear();
    bigConnections_.clear();
    AdFormatManager::onDestroy();
}

// `big` picks the connection list here and, captured by value, the handler when an event arrives,
// so one function wires both views.
void AdmobBanners::subscribe(snipwell::gma::BannerView& view, bool big) {
    auto& into = big ? bigConnections_ : simpleConnections_;
    into.push_back(
        handoff_.relay(view.OnBannerAdLoaded, [this, big] { big ? BigHandleOnAdLoaded() : SimpleHandleOnAdLoaded(); }));
    into.push_back(handoff_.relay(view.OnBannerAdLoadFailed, [this, big](const snipwell::gma::LoadAdError& error) {
        big ? BigHandleOnAdFailedToLoad(error) : SimpleHandleOnAdFailedToLoad(error);
    }));
    // Opened content is what counts as a click: both opened handlers end in clicked().
    into.push_back(handoff_.relay(view.OnAdFullScreenContentOpened,
                                  [this, big] { big ? BigHandleOnAdOpened() : SimpleHandleOnAdOpened(); }));
    into.push_back(handoff_.relay(view.OnAdFullScreenContentClosed,
                                  [this, big] { big ? BigHandleOnAdClosed() : SimpleHandleOnAdClosed(); }));
    into.push_back(handoff_.relay(view.OnAdPaid, [this, big](const snipwell::gma::AdValue& value) {
        big ? onBigBannerAdPaid(value) : onBannerAdPaid(value);
    }));
}

void AdmobBanners::ShowBanner(snipwell::gma::AdSize adSize, AdPosition bannerPosition, bool CanBannerBeCollapseAble,
                              bool CanBannerBeAdaptive) {
    Vantrel* v = facade();
    auto gma = snipwell::outsideServices().googleMobileAds;
    if (!v) return;
    // Clears a hide left from before; still set, it would make SimpleHandleOnAdLoaded take the new
    // banner down as soon as it loads.
    v->bannerHideCallSent = false;
    CurrentSimpleBannerSize = adSize;
    CurrentSimpleBannerPosition = bannerPosition;
    log(std::string("Banner Size is Adaptive:") + flagText(v->isBannerAdaptive) +
        " Unless it is Overridden: Override Value is " + flagText(CanBannerBeAdaptive));
    // The adaptive size needs the facade's setting, the caller's consent and the ads service
    // together. With isBannerAdaptive true and CanBannerBeAdaptive false, the size stays the
    // adSize stored above.
    if (v->isBannerAdaptive && CanBannerBeAdaptive && gma) {
        CurrentSimpleBannerSize =
            gma->GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(snipwell::gma::AdSize::FullWidth);
        log("Showing Adaptive Banner");
    } else {
        log("Showing Custom Size Banner");
    }
    // The old view goes before its replacement is made, and also when there is no ads service, so
    // a show call then still takes the previous banner down.
    destroyHeldAd(SimplebannerView, simpleConnections_);
    if (!gma) return;
    SimplebannerView = gma->CreateBannerView(v->AdmobBannerID, CurrentSimpleBannerSize, CurrentSimpleBannerPosition);
    // Starts from an empty request, so a "collapsible" extra from an earlier show does not carry
    // over.
    SimpleBannerRequest = {};
    if (CanBannerBeCollapseAble && v->isBannerCollapseable) {
        log("Banners are Collapseable");
        // The side follows the screen edge: TopLeft gives "top", BottomRight gives "bottom", and
        // Center gives null, which leaves the request without the extra.
        if (const char* side = collapsibleSide(CurrentSimpleBannerPosition))
            SimpleBannerRequest.AddExtra("collapsible", side);
    }
    if (!SimplebannerView) return;
    // Subscribing comes before LoadAd so that a load result cannot arrive with nobody listening.
    subscribe(*SimplebannerView, false);
    SimplebannerView->LoadAd(SimpleBannerRequest);
    // Reached only when a view was made and told to load, so a show without one logs no request.
    FirebaseManager::Instance().logAdmobData(Status::AdRequest, Format::Banner, "", nullptr);
}

void AdmobBanners::showBigBanner(AdPosition bigBannerPosition) {
    Vantrel* v = facade();
    auto gma = snipwell::outsideServices().googleMobileAds;
    if (!v) return;
    // Same reset as for the simple banner; the two flags are separate, so hiding one banner does
    // not affect the other's load.
    v->bigBannerHideCallSent = false;
    CurrentBigBannerPosition = bigBannerPosition;
    destroyHeldAd(BigBannerView, bigConnections_);
    if (!gma) return;
    // The big banner has a fixed medium rectangle size and takes neither the adaptive nor the
    // collapsible path.
    BigBannerView =
        gma->CreateBannerView(v->AdmobBigBannerID, snipwell::gma::AdSize::MediumRectangle(), CurrentBigBannerPosition);
    BigBannerRequest = {};
    if (!BigBannerView) return;
    subscribe(*BigBannerView, true);
    BigBannerView->LoadAd(BigBannerRequest);
    FirebaseManager::Instance().logAdmobData(Status::AdRequest, Format::MedRect, "", nullptr);
}

void AdmobBanners::hideBanner() {
    Vantrel* v = facade();
    if (!v) return;
    // Set whether or not a view is held; SimpleHandleOnAdLoaded reads it to tell a banner that is
    // no longer wanted.
    v->bannerHideCallSent = true;
    v->bannerBeingShown = false;
    if (destroyHeldAd(SimplebannerView, simpleConnections_)) log("Hiding BannerAds");
}

void AdmobBanners::hideBigBanner() {
    Vantrel* v = facade();
    if (!v) return;
    v->bigBannerHideCallSent = true;
    v->BigbannerBeingShown = false;
    if (destroyHeldAd(BigBannerView, bigConnections_)) log("Hiding BigBannerAds: ");
}

void AdmobBanners::SimpleHandleOnAdLoaded() {
    Vantrel* v = facade();
    if (!v) return;
    log("BannerHandleAdLoaded event received");
    // The hide came after the request but before this report: the banner is taken down and no
    // impression is logged.
    if (v->bannerHideCallSent) {
        hideBanner();
        // Has to follow hideBanner(), which sets this flag itself; cleared before the call, it
        // would be left set.
        v->bannerHideCallSent = false;
        return;
    }
    FirebaseManager::Instance().logAdmobData(Status::AdImpression, Format::Banner, v->Placeholder_Banner, nullptr);
    Vantrel_ByteBrew::Instance().trackBannerAd(v->Placeholder_Banner, "DefaultAdmobBannerID", "Admob");
    v->bannerBeingShown = true;
}

void AdmobBanners::BigHandleOnAdLoaded() {
    Vantrel* v = facade();
    if (!v) return;
    log("BigBannerHandleAdLoaded event received");
    // Same decision as in SimpleHandleOnAdLoaded with the branches swapped: a wanted banner is
    // marked and reported, an unwanted one is hidden.
    if (!v->bigBannerHideCallSent) {
        v->BigbannerBeingShown = true;
        Vantrel_ByteBrew::Instance().trackBannerAd(v->Placeholder_BigBanner, "DefaultAdmobBannerID", "Admob");
        FirebaseManager::Instance().logAdmobData(Status::AdImpression, Format::MedRect, v->Placeholder_BigBanner,
                                                 nullptr);
    } else {
        hideBigBanner();
        // Cleared after hideBigBanner() because that call sets it again.
        v->bigBannerHideCallSent = false;
    }
}

void AdmobBanners::SimpleHandleOnAdFailedToLoad(const snipwell::gma::LoadAdError& error) {
    log("BannerHandleFailedToReceiveAd event received with message: " + error.GetMessage());
}

void AdmobBanners::BigHandleOnAdFailedToLoad(const snipwell::gma::LoadAdError& error) {
    log("BigBannerHandleFailedToReceiveAd event received with message: " + error.GetMessage());
}

void AdmobBanners::clicked(bool big) {
    Vantrel* v = facade();
    if (!v) return;
    log("BannerAd Clicked");
    // Open ads are paused before the click is logged; the facade is dereferenced here, so the null
    // check above must stay first.
    markBannerClicked(*v);
    if (big)
        FirebaseManager::Instance().logAdmobData(Status::AdClick, Format::MedRect, v->Placeholder_BigBanner, nullptr);
    else
        FirebaseManager::Instance().logAdmobData(Status::AdClick, Format::Banner, v->Placeholder_Banner, nullptr);
}

void AdmobBanners::SimpleHandleOnAdOpened() {
    clicked(false);
}

void AdmobBanners::BigHandleOnAdOpened() {
    log("BigBannerHandleAdOpened event received");
    clicked(true);
}

void AdmobBanners::SimpleHandleOnAdClosed() {
    log("BannerHandleAdClosed event received");
}

void AdmobBanners::BigHandleOnAdClosed() {
    log("BannerHandleAdClosed event received");
}

void AdmobBanners::onBannerAdPaid(const snipwell::gma::AdValue& value) {
    // The converted amount is for the log line only; the two reports below receive the AdValue as
    // it came.
    log("onBannerAdPaid " + realText(admobRevenue(value.Value)) + " " + value.CurrencyCode);
    Vantrel_Adjust::Instance().trackAdmobRevenue(value);
    reportAdmobPaid(Format::Banner, value);
}

void AdmobBanners::onBigBannerAdPaid(const snipwell::gma::AdValue& value) {
    log("onBigBannerAdPaid " + realText(admobRevenue(value.Value)) + " " + value.CurrencyCode);
    Vantrel_Adjust::Instance().trackAdmobRevenue(value);
    // MedRect keeps this revenue apart from the simple banner's, which is reported as Banner; the
    // Adjust call is the same for both.
    reportAdmobPaid(Format::MedRect, value);
}

}  // namespace vantrel
