/*
 * Creates, shows and destroys the MAX banner and MRec, and turns their network events into facade
 * state and reports. A show call picks the unit, creates the view and logs a request; the load
 * events that follow decide whether the facade counts the banner as shown. The facade holds the
 * hide and shown flags, so a show, a hide and a late load event settle their order through them.
 * Clicks and paid events change no banner view here and end in the shared reporting code.
 */
#include "monetization/max_banners.h"

#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "monetization/firebase_manager.h"
#include "monetization/log_text.h"
#include "monetization/paid_impression_reports.h"
#include "monetization/vantrel.h"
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

// Lets go of the subscriptions first, so that the base class is torn down with no handler of this
// component still connected.
void MaxBanners::onDestroy() {
    connections_.clear();
    AdFormatManager::onDestroy();
}

// Without MAX nothing is subscribed, and the show and hide methods look the service up again for
// themselves. relay() takes the handlers as members of this object and runs them through handoff_,
// so handoff_ has to be bound before this point.
void MaxBanners::start() {
    auto max = snipwell::outsideServices().appLovinMax;
    if (!max) return;
    using M = MaxBanners;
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
    Vantrel* v = facade();
    if (!v) return;
    // A new show cancels an earlier hide; otherwise the load answering this call would be
    // destroyed on arrival.
    v->bannerHideCallSent = false;
    isBannerOverridden = canBannerBeAdaptive;
    CurrentSimpleBannerPosition = bannerPosition;
    log(std::string("Banner Size is Adaptive:") + flagText(v->isBannerAdaptive) +
        " Unless it is Overridden: Override Value is " + flagText(isBannerOverridden));
    // Position and override are stored above this check, so they survive the early return along
    // with bannerCalledBeforeInit. No view is created and no request is logged on this path.
    if (!v->AdsSDKInitialized) {
        v->bannerCalledBeforeInit = true;
        log(" Calling Show Banner SDK is not Initialized. Make sure you have called init funtion.");
        return;
    }
    auto max = snipwell::outsideServices().appLovinMax;
    if (!max) return;
    const std::string& unit = v->ApplovinBannerUnitID;
    // Adaptive needs both the facade's switch and this call's argument. With isBannerAdaptive true
    // and canBannerBeAdaptive false, the plain banner in the other branch is made.
    if (v->isBannerAdaptive && isBannerOverridden) {
        max->CreateBanner(unit, bannerPosition);
        // Set between creation and ShowBanner, so the view already has the parameter when it is
        // put on screen.
        max->SetBannerExtraParameter(unit, "adaptive_banner", "true");
        log("Showing Adaptive Banner");
    } else {
        log("Showing Banner: Size Banner");
        max->CreateBanner(unit, bannerPosition);
        max->SetBannerBackgroundColor(unit, snipwell::max::Color{0, 0, 0, 1});
    }
    max->ShowBanner(unit);
    // No ad exists at request time, hence the null info; the load and click reports pass the real
    // one.
    FirebaseManager::Instance().logMaxAdData(Status::AdRequest, Format::Banner, "", nullptr);
}

// Unlike ShowBanner, a call before initialisation leaves no mark for a later show: only the
// position and the cleared hide flag remain.
void MaxBanners::showBigBanner(snipwell::max::AdViewPosition bigBannerPosition) {
    Vantrel* v = facade();
    if (!v) return;
    v->bigBannerHideCallSent = false;
    CurrentBigBannerPosition = bigBannerPosition;
    if (!v->AdsSDKInitialized) {
        log("SDK is not Initialized. Make sure you have called init function.");
        return;
    }
    auto max = snipwell::outsideServices().appLovinMax;
    if (!max) return;
    FirebaseManager::Instance().logMaxAdData(Status::AdRequest, Format::MedRect, "", nullptr);
    max->CreateMRec(v->ApplovinBigBannerUnitID, bigBannerPosition);
    max->ShowMRec(v->ApplovinBigBannerUnitID);
}

// Destroys the view instead of only hiding it, which is why ShowBanner creates it anew each time.
// The flags change even when MAX is absent. bannerHideCallSent stays set until the next ShowBanner
// or the next load event, whichever comes first.
void MaxBanners::hideBanner() {
    Vantrel* v = facade();
    if (!v) return;
    v->bannerHideCallSent = true;
    v->bannerBeingShown = false;
    log("Hiding BannerAds");
    if (auto max = snipwell::outsideServices().appLovinMax) max->DestroyBanner(v->ApplovinBannerUnitID);
}

// Same contract as hideBanner, with the big banner's own pair of flags, so hiding one format
// leaves the other alone.
void MaxBanners::hideBigBanner() {
    Vantrel* v = facade();
    if (!v) return;
    v->bigBannerHideCallSent = true;
    v->BigbannerBeingShown = false;
    log("Hiding BigBannerAds: ");
    if (auto max = snipwell::outsideServices().appLovinMax) max->DestroyMRec(v->ApplovinBigBannerUnitID);
}

void MaxBanners::SimpleHandleOnAdLoaded(const std::string&, const snipwell::max::AdInfo& info) {
    Vantrel* v = facade();
    if (!v) return;
    log("BannerHandleAdLoaded event received");
    // A hide came after the show but before this load. Example: ShowBanner clears the flag,
    // hideBanner sets it, then the load arrives, the view is destroyed again and bannerBeingShown
    // stays false.
    if (v->bannerHideCallSent) {
        hideBanner();
        // Must follow hideBanner(), which sets the flag itself; cleared earlier, it would be true
        // again and the next load event would be treated as hidden too.
        v->bannerHideCallSent = false;
    } else {
        v->bannerBeingShown = true;
    }
    FirebaseManager::Instance().logMaxAdData(Status::AdImpression, Format::Banner, v->Placeholder_Banner, &info);
}

void MaxBanners::BigHandleOnAdLoaded(const std::string&, const snipwell::max::AdInfo& info) {
    Vantrel* v = facade();
    if (!v) return;
    log("BigBannerHandleAdLoaded event received");
    // Mirrors the banner's load handler: destroy on a pending hide, then clear the flag that
    // hideBigBanner() has just set.
    if (v->bigBannerHideCallSent) {
        hideBigBanner();
        v->bigBannerHideCallSent = false;
    } else {
        v->BigbannerBeingShown = true;
    }
    FirebaseManager::Instance().logMaxAdData(Status::AdImpression, Format::MedRect, v->Placeholder_BigBanner, &info);
}

// Leaves bannerHideCallSent alone, so a hide that is still pending also applies to a later
// successful load.
void MaxBanners::SimpleHandleOnAdFailedToLoad(const std::string&, const snipwell::max::ErrorInfo& error) {
    log("BannerHandleFailedToReceiveAd event received with message: " + error.Message);
    if (Vantrel* v = facade()) v->bannerBeingShown = false;
}

void MaxBanners::BigHandleOnAdFailedToLoad(const std::string&, const snipwell::max::ErrorInfo& error) {
    log("BigBannerHandleFailedToReceiveAd event received with message: " + error.Message);
    if (Vantrel* v = facade()) v->BigbannerBeingShown = false;
}

// Shared by both formats: the click is marked on the facade before it is reported, and `big` only
// selects the format and placement that go into the report.
void MaxBanners::clicked(bool big, const snipwell::max::AdInfo& info) {
    Vantrel* v = facade();
    if (!v) return;
    log("BannerAd Clicked");
    markBannerClicked(*v);
    if (big)
        FirebaseManager::Instance().logMaxAdData(Status::AdClick, Format::MedRect, v->Placeholder_BigBanner, &info);
    else
        FirebaseManager::Instance().logMaxAdData(Status::AdClick, Format::Banner, v->Placeholder_Banner, &info);
}

void MaxBanners::onBannerClicked(const std::string&, const snipwell::max::AdInfo& info) {
    clicked(false, info);
}

void MaxBanners::onBigBannerClicked(const std::string&, const snipwell::max::AdInfo& info) {
    clicked(true, info);
}

// The Firebase check guards only the first log line; reportMaxPaid is called in either case.
void MaxBanners::OnAdRevenuePaidEventBanner(const std::string&, const snipwell::max::AdInfo& info) {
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
