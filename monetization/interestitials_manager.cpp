/*
 * Loads, shows and reports interstitials through either AdMob or MAX, chosen by
 * areIntertitialsAdmob each time an ad is loaded, checked or shown. Showing pauses app-open ads,
 * and the network's close or display-failure event lifts that pause; closing also marks the ad
 * time and passes on the request for the next load. The caller's close callback is held in
 * InterAdClosedCallBack, which MAX runs straight from its hidden event and AdMob hands to update
 * through interAdClosed. Network events go through handoff_ before they touch the manager.
 */
#include "monetization/interestitials_manager.h"

#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "monetization/ad_retry.h"
#include "monetization/firebase_manager.h"
#include "monetization/held_ad.h"
#include "monetization/paid_impression_reports.h"
#include "monetization/vantrel.h"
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

// The handlers capture this object, so both sets are disconnected before the base class tears
// down.
void InterestitialsManager::onDestroy() {
    maxConnections_.clear();
    admobConnections_.clear();
    AdFormatManager::onDestroy();
}

// MAX handlers are subscribed whatever the network switch says now: remote configuration may move
// interstitials to MAX later, and a handler of a network not in use never fires.
void InterestitialsManager::start() {
    auto max = snipwell::outsideServices().appLovinMax;
    if (!max) return;
    auto& e = max->Interstitial;
    using M = InterestitialsManager;
    // The connections are kept for the manager's whole life, unlike the AdMob ones, which belong
    // to a single ad and are replaced with it.
    maxConnections_.push_back(handoff_.relay(e.OnAdLoadedEvent, this, &M::MaxOnInterstitialLoadedEvent));
    maxConnections_.push_back(handoff_.relay(e.OnAdLoadFailedEvent, this, &M::MaxOnInterstitialLoadFailedEvent));
    maxConnections_.push_back(handoff_.relay(e.OnAdDisplayedEvent, this, &M::MaxOnInterstitialDisplayedEvent));
    maxConnections_.push_back(handoff_.relay(e.OnAdClickedEvent, this, &M::MaxOnInterstitialClickedEvent));
    maxConnections_.push_back(handoff_.relay(e.OnAdHiddenEvent, this, &M::MaxOnInterstitialHiddenEvent));
    maxConnections_.push_back(
        handoff_.relay(e.OnAdDisplayFailedEvent, this, &M::MaxOnInterstitialAdFailedToDisplayEvent));
    maxConnections_.push_back(handoff_.relay(e.OnAdRevenuePaidEvent, this, &M::MaxOnAdRevenuePaidEvent));
}

// Second half of an AdMob close: admobClosed only raises the flag, and the callback runs here on a
// later update. Flag and callback are both cleared before the call, so a callback that shows
// another interstitial can store a new one without losing it.
void InterestitialsManager::update() {
    if (!interAdClosed) return;
    interAdClosed = false;
    if (auto callback = std::exchange(InterAdClosedCallBack, nullptr)) callback();
}

// Every load goes through here, retries and reloads after a close included, so AdRequest counts
// requests made rather than ads received. No placement or revenue exists yet, hence the empty name
// and null data.
void InterestitialsManager::loadInterestitials() {
    Vantrel* v = facade();
    if (!v) return;
    if (v->areIntertitialsAdmob) {
        FirebaseManager::Instance().logAdmobData(Status::AdRequest, kFormat, "", nullptr);
        loadAdmobInterAd();
    } else if (auto max = snipwell::outsideServices().appLovinMax) {
        max->LoadInterstitial(v->ApplovoinInterestitialUnitID);
        FirebaseManager::Instance().logMaxAdData(Status::AdRequest, kFormat, "", nullptr);
    }
}

void InterestitialsManager::loadAdmobInterAd() {
    Vantrel* v = facade();
    auto gma = snipwell::outsideServices().googleMobileAds;
    if (!v || !gma) return;
    // The old ad goes before the new one is requested, so nothing is ready to show until the load
    // succeeds, and a failed load leaves no ad held.
    destroyHeldAd(AdmobInterestitialAd, admobConnections_);
    const snipwell::gma::AdRequest request;
    // A copy is captured so that the callback can reach the handoff without reading a member of a
    // manager that may be gone when the network answers.
    const MainThreadHandoff h = handoff_;
    gma->LoadInterstitialAd(v->AdmobInterID, request, [this, h](auto ad, auto error) {
        h.run([this, ad, error] {
            // Either a missing ad or an error counts as failure. No retry is scheduled here; the
            // next readiness check or show attempt that finds no ad loads again.
            if (!ad || error) {
                log("AdmobInterHandleFailedToReceiveAd event received with message: " +
                    (error ? error->GetMessage() : std::string()));
                return;
            }
            // Must come before subscribeAdmobEvents, because it clears the handler list that the
            // new subscriptions are added to.
            holdLoadedAd(AdmobInterestitialAd, ad, admobConnections_);
            log("AdmobInterHandleAdLoaded event received");
            subscribeAdmobEvents(*ad);
        });
    });
}

void InterestitialsManager::subscribeAdmobEvents(snipwell::gma::InterstitialAd& ad) {
    // Evaluated when an event fires, not when the ad loads, so reports carry the placement set at
    // that moment. Without a facade the name is empty.
    auto placement = [this] { return facade() ? facade()->Placeholder_Inter : std::string(); };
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
            // Lifts the pause that ShowInterestitial set just before Show(), as no ad came up.
            if (Vantrel* v = facade()) v->enableOpenAdsWhichWereTemporarilyPaused();
        }));
    admobConnections_.push_back(
        handoff_.relay(ad.OnAdPaid, [this](const snipwell::gma::AdValue& value) { admobPaid(value); }));
}

// Not a plain query: each false answer given while a facade exists also starts a load, so that a
// later call can succeed.
bool InterestitialsManager::isInterestitialReadyToShow() {
    Vantrel* v = facade();
    if (!v) return false;
    bool ready = false;
    if (v->areIntertitialsAdmob) {
        ready = AdmobInterestitialAd && AdmobInterestitialAd->CanShowAd();
    } else if (auto max = snipwell::outsideServices().appLovinMax) {
        ready = max->IsInterstitialReady(v->ApplovoinInterestitialUnitID);
    }
    if (!ready) loadInterestitials();
    return ready;
}

// Returns true only when a network was told to show an ad. A refusal by the time check leaves the
// loaded ad alone, whereas a missing ad falls through to the end and starts a load for the next
// attempt.
bool InterestitialsManager::ShowInterestitial(InterestitialAdClosedEvent callback) {
    Vantrel* v = facade();
    if (!v) return false;
    // An empty argument leaves a callback stored earlier in place.
    if (callback) InterAdClosedCallBack = std::move(callback);
    if (!v->canShowInterBecauseOfTimeCheck()) {
        log("Cannot Show Ads because of time.");
        return false;
    }
    if (v->areIntertitialsAdmob) {
        if (AdmobInterestitialAd && AdmobInterestitialAd->CanShowAd()) {
            // Paused before Show() so that an app-open ad does not compete with the interstitial;
            // the close and failure handlers undo it.
            v->pauseOpenAdsTemporarily();
            AdmobInterestitialAd->Show();
            return true;
        }
    } else if (auto max = snipwell::outsideServices().appLovinMax) {
        if (max->IsInterstitialReady(v->ApplovoinInterestitialUnitID)) {
            v->pauseOpenAdsTemporarily();
            max->ShowInterstitial(v->ApplovoinInterestitialUnitID);
            return true;
        }
    }
    log("Inter Ad Failed to Show.");
    loadInterestitials();
    return false;
}

void InterestitialsManager::admobClosed() {
    Vantrel* v = facade();
    if (!v) return;
    log("AdmobInterHandleAdClosed event received");
    // The reload is passed in as a function, so markFullScreenAdClosed decides when the next ad is
    // requested.
    markFullScreenAdClosed(*v, [this] { loadInterestitials(); });
    // Leaves the caller's callback to update instead of running it inside the ad's own close
    // event.
    interAdClosed = true;
    v->enableOpenAdsWhichWereTemporarilyPaused();
}

void InterestitialsManager::admobPaid(const snipwell::gma::AdValue& value) {
    if (Vantrel* v = facade()) reportAdmobFullScreenPaid(*v, kFormat, value);
}

void InterestitialsManager::MaxOnInterstitialLoadedEvent(const std::string&, const snipwell::max::AdInfo&) {
    log("Inter Ad Loaded.");
}

void InterestitialsManager::MaxOnInterstitialLoadFailedEvent(const std::string&,
                                                             const snipwell::max::ErrorInfo& error) {
    log("InterHandleFailedToReceiveAd event received with message: " + error.Message);
    // Goes back through loadInterestitials, so the retry follows whichever network is selected by
    // then and is reported as a new AdRequest.
    retryLoadLater(*this, &InterestitialsManager::loadInterestitials);
}

void InterestitialsManager::MaxOnInterstitialDisplayedEvent(const std::string&, const snipwell::max::AdInfo& info) {
    log("InterHandleAdOpening event received");
    // MAX supplies its ad info with the event, so impressions and clicks are reported with it,
    // where the AdMob handlers pass null.
    if (Vantrel* v = facade())
        FirebaseManager::Instance().logMaxAdData(Status::AdImpression, kFormat, v->Placeholder_Inter, &info);
}

void InterestitialsManager::MaxOnInterstitialClickedEvent(const std::string&, const snipwell::max::AdInfo& info) {
    if (Vantrel* v = facade())
        FirebaseManager::Instance().logMaxAdData(Status::AdClick, kFormat, v->Placeholder_Inter, &info);
}

void InterestitialsManager::MaxOnInterstitialHiddenEvent(const std::string&, const snipwell::max::AdInfo&) {
    Vantrel* v = facade();
    if (!v) return;
    log("InterHandleAdClosed event received");
    markFullScreenAdClosed(*v, [this] { loadInterestitials(); });
    // Unlike the AdMob path, the callback runs right here, before app-open ads are enabled again.
    // Taking it out of the member first means it runs once and may store a successor.
    if (auto callback = std::exchange(InterAdClosedCallBack, nullptr)) callback();
    v->enableOpenAdsWhichWereTemporarilyPaused();
}

void InterestitialsManager::MaxOnInterstitialAdFailedToDisplayEvent(const std::string&, const snipwell::max::ErrorInfo&,
                                                                    const snipwell::max::AdInfo&) {
    // Counterpart of the AdMob failure handler: the pause made before ShowInterstitial must not
    // outlast an ad that never appeared.
    if (Vantrel* v = facade()) v->enableOpenAdsWhichWereTemporarilyPaused();
}

void InterestitialsManager::MaxOnAdRevenuePaidEvent(const std::string&, const snipwell::max::AdInfo& info) {
    if (Vantrel* v = facade()) reportMaxFullScreenPaid(*v, kFormat, info);
}

}  // namespace vantrel
