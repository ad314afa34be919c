/*
 * Runs interstitials on AdMob or AppLovin MAX, reading areIntertitialsAdmob afresh at each load,
 * readiness check and show. ShowInterestitial() stores the callback, checks the time gap, pauses
 * open ads and hands the ad to the network. The close events of both networks meet in closed(),
 * which does the bookkeeping, starts the next load, tells flow and lets open ads resume. They
 * differ in timing: MAX asks flow to deliver at the close, AdMob in the next update().
 */
#include "monetization/ads/interestitials_manager.h"

#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "monetization/ads/ad_retry.h"
#include "monetization/ads/held_ad.h"
#include "monetization/analytics/firebase_manager.h"
#include "monetization/analytics/paid_impression_reports.h"
#include "services/applovinmax/applovin_max.h"
#include "services/googlemobileads/google_mobile_ads.h"
#include "services/outside_services.h"

namespace vantrel {

namespace {
using Format = FirebaseManager::AdFormats;
using Status = FirebaseManager::AdStatus;
constexpr Format kFormat = Format::Interestitial;
}  // namespace

void InterestitialsManager::bind(engine::TypeBuilder<InterestitialsManager>& t) {
    t.method("loadInterestitials", &InterestitialsManager::loadInterestitials);
}

void InterestitialsManager::onDestroy() {
    // Both networks' handlers lead back to this object, so they are dropped before the base class
    // tears down.
    maxConnections_.clear();
    admobConnections_.clear();
    AdFormatManager::onDestroy();
}

// MAX handlers are subscribed whatever the network switch says now: remote configuration may move
// interstitials to MAX later, and a handler of a network not in use never fires.
void InterestitialsManager::start() {
    auto max = snipwell::outsideServices().appLovinMax;
    // Without MAX there is nothing to subscribe here: AdMob handlers belong to a single ad and are
    // added in subscribeAdmobEvents() after each load.
    if (!max) return;
    auto& e = max->Interstitial;
    using M = InterestitialsManager;
    maxConnections_.push_back(handoff_.relay(e.OnAdLoadedEvent, this, &M::MaxOnInterstitialLoadedEvent));
    maxConnections_.push_back(handoff_.relay(e.OnAdLoadFailedEvent, this, &M::MaxOnInterstitialLoadFailedEvent));
    maxConnections_.push_back(handoff_.relay(e.OnAdDisplayedEvent, this, &M::MaxOnInterstitialDisplayedEvent));
    maxConnections_.push_back(handoff_.relay(e.OnAdClickedEvent, this, &M::MaxOnInterstitialClickedEvent));
    maxConnections_.push_back(handoff_.relay(e.OnAdHiddenEvent, this, &M::MaxOnInterstitialHiddenEvent));
    maxConnections_.push_back(
        handoff_.relay(e.OnAdDisplayFailedEvent, this, &M::MaxOnInterstitialAdFailedToDisplayEvent));
    maxConnections_.push_back(handoff_.relay(e.OnAdRevenuePaidEvent, this, &M::MaxOnAdRevenuePaidEvent));
}

void InterestitialsManager::update() {
    // A close passed on with Delivery::NextStep, as admobClosed() does, reaches the game from this
    // call.
    flow.step();
}

void InterestitialsManager::loadInterestitials() {
    LayerHost* h = host();
    if (!h) return;
    // The network is chosen per load, so a changed setting takes effect with the next load and
    // needs no restart of this manager.
    if (h->settings().areIntertitialsAdmob) {
        FirebaseManager::Instance().logAdmobData(Status::AdRequest, kFormat, "", nullptr);
        loadAdmobInterAd();
    } else if (auto max = snipwell::outsideServices().appLovinMax) {
        max->LoadInterstitial(h->settings().ApplovoinInterestitialUnitID);
        FirebaseManager::Instance().logMaxAdData(Status::AdRequest, kFormat, "", nullptr);
    }
}

void InterestitialsManager::loadAdmobInterAd() {
    LayerHost* host_ = host();
    auto gma = snipwell::outsideServices().googleMobileAds;
    if (!host_ || !gma) return;
    // Destroyed before the request goes out, so no AdMob ad is ready until the load succeeds, and
    // a failure leaves the slot empty.
    destroyHeldAd(AdmobInterestitialAd, admobConnections_);
    const snipwell::gma::AdRequest request;
    const MainThreadHandoff h = handoff_;
    gma->LoadInterstitialAd(host_->settings().AdmobInterID, request, [this, h](auto ad, auto error) {
        h.run([this, ad, error] {
            if (!ad || error) {
                log("AdmobInterHandleFailedToReceiveAd event received with message: " +
                    (error ? error->GetMessage() : std::string()));
                return;
            }
            // Loads can overlap, since each readiness check that finds no ad starts one. The later
            // answer replaces the held ad and clears its handlers, so subscribing has to follow
            // this call.
            holdLoadedAd(AdmobInterestitialAd, ad, admobConnections_);
            log("AdmobInterHandleAdLoaded event received");
            subscribeAdmobEvents(*ad);
        });
    });
}

void InterestitialsManager::subscribeAdmobEvents(snipwell::gma::InterstitialAd& ad) {
    // Read when an event fires, not when the ad loads, because the placement belongs to the show,
    // which comes later. Without a host it is empty.
    auto placement = [this] { return host() ? host()->state().Placeholder_Inter : std::string(); };
    admobConnections_.push_back(
        handoff_.relay(ad.OnAdFullScreenContentOpened, [this] { log("AdmobInterHandleAdOpening event received"); }));
    admobConnections_.push_back(handoff_.relay(ad.OnAdFullScreenContentClosed, [this] { admobClosed(); }));
    admobConnections_.push_back(handoff_.relay(ad.OnAdImpressionRecorded, [this, placement] {
        log("AdmobInterHandleAdRecorded event received");
        FirebaseManager::Instance().logAdmobData(Status::AdImpression, kFormat, placement(), nullptr);
    }));
    admobConnections_.push_back(handoff_.relay(ad.OnAdClicked, [this, placement] {
        log("AdmobInterHandleAdClicked event received");
        FirebaseManager::Instance().logAdmobData(Status::AdClick, kFormat, placement(), nullptr);
    }));
    admobConnections_.push_back(
        handoff_.relay(ad.OnAdFullScreenContentFailed, [this](const snipwell::gma::AdError& error) {
            log("AdmobInterHandleAdFailedToShowAd event received with error: " + error.GetMessage());
            // The show paused open ads before handing the ad over, and this path does not pass
            // through closed(), so they are resumed here.
            if (LayerHost* h = host()) h->enableOpenAdsWhichWereTemporarilyPaused();
        }));
    admobConnections_.push_back(
        handoff_.relay(ad.OnAdPaid, [this](const snipwell::gma::AdValue& value) { admobPaid(value); }));
}

bool InterestitialsManager::isInterestitialReadyToShow() {
    LayerHost* h = host();
    if (!h) return false;
    bool ready = false;
    if (h->settings().areIntertitialsAdmob) {
        ready = AdmobInterestitialAd && AdmobInterestitialAd->CanShowAd();
    } else if (auto max = snipwell::outsideServices().appLovinMax) {
        ready = max->IsInterstitialReady(h->settings().ApplovoinInterestitialUnitID);
    }
    // The check has a side effect: when no ad is ready it starts a load, yet this call still
    // answers false. A caller that polls therefore starts a load with each false answer.
    if (!ready) loadInterestitials();
    return ready;
}

// True means an ad was handed to the network, not that it has been seen or closed. A refusal
// because of time starts no load; a refusal for want of an ad does. An empty callback leaves one
// stored earlier in place.
bool InterestitialsManager::ShowInterestitial(InterestitialAdClosedEvent callback) {
    LayerHost* h = host();
    if (!h) return false;
    // Stored before any check: a refused request leaves it for the next close.
    if (callback) InterAdClosedCallBack = std::move(callback);
    if (!h->canShowInterBecauseOfTimeCheck()) {
        log("Cannot Show Ads because of time.");
        return false;
    }
    const VantrelSettings& s = h->settings();
    if (s.areIntertitialsAdmob) {
        if (AdmobInterestitialAd && AdmobInterestitialAd->CanShowAd()) {
            // Paused before Show() and not on an opened event, so open ads are already held off
            // when the interstitial comes up. The close and failure handlers resume them.
            h->pauseOpenAdsTemporarily();
            flow.showing();
            AdmobInterestitialAd->Show();
            return true;
        }
    } else if (auto max = snipwell::outsideServices().appLovinMax) {
        if (max->IsInterstitialReady(s.ApplovoinInterestitialUnitID)) {
            h->pauseOpenAdsTemporarily();
            flow.showing();
            max->ShowInterstitial(s.ApplovoinInterestitialUnitID);
            return true;
        }
    }
    log("Inter Ad Failed to Show.");
    // Reached when the selected network has no ad ready, and also when MAX is selected but its
    // service is absent; the load then does nothing.
    loadInterestitials();
    return false;
}

void InterestitialsManager::closed(FullScreenAdFlow::Delivery delivery) {
    LayerHost* h = host();
    if (!h) return;
    // Done before flow.closed(), which may run the game's callback at once. That callback then
    // finds the close time recorded, the next load requested and AdShowingAtTheMoment false, while
    // open ads stay paused until it returns.
    fullScreenAdClosed(*h, [this] { loadInterestitials(); });
    flow.closed(delivery);
    h->enableOpenAdsWhichWereTemporarilyPaused();
}

void InterestitialsManager::admobClosed() {
    if (!host()) return;
    log("AdmobInterHandleAdClosed event received");
    // NextStep keeps the game's callback out of the SDK's close event; update() runs it.
    closed(FullScreenAdFlow::Delivery::NextStep);
}

void InterestitialsManager::admobPaid(const snipwell::gma::AdValue& value) {
    if (LayerHost* h = host()) reportAdmobFullScreenPaid(*h, kFormat, value);
}

void InterestitialsManager::MaxOnInterstitialLoadedEvent(const std::string&, const snipwell::max::AdInfo&) {
    // Nothing is stored, because MAX keeps the ad itself and is asked for it by unit ID when
    // readiness is checked or a show is made.
    log("Inter Ad Loaded.");
}

void InterestitialsManager::MaxOnInterstitialLoadFailedEvent(const std::string&,
                                                             const snipwell::max::ErrorInfo& error) {
    log("InterHandleFailedToReceiveAd event received with message: " + error.Message);
    // The retry goes through loadInterestitials(), which reads the network setting again: if
    // interstitials have moved to AdMob meanwhile, the retry loads from AdMob.
    retryLoadLater(*this, &InterestitialsManager::loadInterestitials);
}

// For MAX the displayed event counts as the impression, where AdMob has an impression event of its
// own.
void InterestitialsManager::MaxOnInterstitialDisplayedEvent(const std::string&, const snipwell::max::AdInfo& info) {
    log("InterHandleAdOpening event received");
    if (LayerHost* h = host())
        FirebaseManager::Instance().logMaxAdData(Status::AdImpression, kFormat, h->state().Placeholder_Inter, &info);
}

void InterestitialsManager::MaxOnInterstitialClickedEvent(const std::string&, const snipwell::max::AdInfo& info) {
    if (LayerHost* h = host())
        FirebaseManager::Instance().logMaxAdData(Status::AdClick, kFormat, h->state().Placeholder_Inter, &info);
}

void InterestitialsManager::MaxOnInterstitialHiddenEvent(const std::string&, const snipwell::max::AdInfo&) {
    if (!host()) return;
    log("InterHandleAdClosed event received");
    // AtClose lets flow run the game's callback inside this handler, without waiting for update().
    closed(FullScreenAdFlow::Delivery::AtClose);
}

void InterestitialsManager::MaxOnInterstitialAdFailedToDisplayEvent(const std::string&, const snipwell::max::ErrorInfo&,
                                                                    const snipwell::max::AdInfo&) {
    // Undoes the pause made by ShowInterestitial(), as the AdMob failure handler does; otherwise
    // open ads would stay paused after an interstitial that was not displayed.
    if (LayerHost* h = host()) h->enableOpenAdsWhichWereTemporarilyPaused();
}

void InterestitialsManager::MaxOnAdRevenuePaidEvent(const std::string&, const snipwell::max::AdInfo& info) {
    // The report needs the host, so a payment that arrives without one is not reported.
    if (LayerHost* h = host()) reportMaxFullScreenPaid(*h, kFormat, info);
}

}  // namespace vantrel
