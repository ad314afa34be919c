/*
 * Loads, shows and reloads AdMob's rewarded interstitial and reports its outcome to the game
 * through flow. A show stores the two callbacks and hands the ad over; the reward and close events
 * only set state, and update() then runs the callback that is due and asks for the next load. That
 * load goes through invokeLoadAd(), which delays it, to loadAdmobRVInter(). stepDue() keeps this
 * going while the object is switched off.
 */
#include "monetization/ads/admob_rv_inter.h"

#include "engine/core/main_thread_queue.h"
#include "engine/core/object_ref.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "monetization/ads/ad_retry.h"
#include "monetization/ads/held_ad.h"
#include "monetization/analytics/firebase_manager.h"
#include "monetization/analytics/paid_impression_reports.h"
#include "services/googlemobileads/google_mobile_ads.h"
#include "services/outside_services.h"

namespace vantrel {

namespace {
using Format = FirebaseManager::AdFormats;
using Status = FirebaseManager::AdStatus;
constexpr Format kFormat = Format::RewardedInterestitial;
}  // namespace

void AdmobRVInter::bind(engine::TypeBuilder<AdmobRVInter>& t) {
    t.method("loadAdmobRVInter", &AdmobRVInter::loadAdmobRVInter);
    t.method("invokeLoadAd", &AdmobRVInter::invokeLoadAd);
}

AdmobRVInter* AdmobRVInter::Instance(const engine::World& world) {
    if (AdmobRVInter* kept = _Instance.get()) return kept;
    AdmobRVInter* found = world.findComponent<AdmobRVInter>(true);
    // A null result is stored as well, so a failed search is repeated on the next call.
    _Instance = found;
    return found;
}

void AdmobRVInter::onDestroy() {
    // The handlers capture this, so they are dropped before the base class tears down.
    admobConnections_.clear();
    AdFormatManager::onDestroy();
}

void AdmobRVInter::update() {
    // The game's callback runs first. If it asks for another show and no ad is ready,
    // invokeLoadCall is set in time for the check below, and this pass still asks for just one
    // load.
    flow.step();
    if (invokeLoadCall) {
        invokeLoadCall = false;
        invokeLoadAd();
    }
}

// Without remote values the object is never switched on, and nothing runs its update, yet the
// start-up loads through it and the facade shows through it: the step is then handed to the next
// frame, so the game still hears how the ad ended and the next ad is still loaded.
void AdmobRVInter::stepDue() {
    if (isActiveAndEnabled()) return;
    world().mainThreadQueue()->post(engine::AnyComponentRef(this), [this] { update(); });
}

void AdmobRVInter::loadAdmobRVInter() {
    LayerHost* host_ = host();
    auto gma = snipwell::outsideServices().googleMobileAds;
    if (!host_ || !gma) return;
    // The object may still be off (remote values never switched it on) when the start-up loads
    // through it; its awake has not run then, and the load's answer must not be dropped.
    bindHandoff();
    FirebaseManager::Instance().logAdmobData(Status::AdRequest, kFormat, "", nullptr);
    // The old ad goes before the new one is requested, so none is available until the load
    // succeeds, and a failed load leaves the slot empty.
    destroyHeldAd(_rewardedInterstitialAd, admobConnections_);
    // Copied after bindHandoff(), so that the callback carries the bound handoff.
    const MainThreadHandoff h = handoff_;
    gma->LoadRewardedInterstitialAd(
        host_->settings().AdmobRVInterID, snipwell::gma::AdRequest{}, [this, h](auto ad, auto error) {
            h.run([this, ad, error] {
                if (!ad || error) {
                    log("rewarded interstitial ad failed to load an ad with error : " +
                        (error ? error->GetMessage() : std::string()));
                    return;
                }
                log("Rewarded interstitial ad loaded with response : " + ad->GetResponseInfo());
                // If two loads overlap, the later answer destroys the ad stored by the earlier
                // one. This call also clears admobConnections_, so the new handlers must be
                // registered after it.
                holdLoadedAd(_rewardedInterstitialAd, ad, admobConnections_);
                RegisterEventHandlers(*ad);
            });
        });
}

void AdmobRVInter::RegisterEventHandlers(snipwell::gma::RewardedInterstitialAd& ad) {
    admobConnections_.push_back(handoff_.relay(ad.OnAdPaid, [this](const snipwell::gma::AdValue& value) {
        log("Rewarded interstitial ad paid " + std::to_string(value.Value) + " " + value.CurrencyCode + ".");
        reportAdmobPaid(kFormat, value);
    }));
    admobConnections_.push_back(handoff_.relay(ad.OnAdImpressionRecorded, [this] {
        log("Rewarded interstitial ad recorded an impression.");
        if (LayerHost* h = host())
            FirebaseManager::Instance().logAdmobData(Status::AdImpression, kFormat, h->state().Placeholder_RVInter,
                                                     nullptr);
    }));
    admobConnections_.push_back(handoff_.relay(ad.OnAdClicked, [this] {
        log("Rewarded interstitial ad was clicked.");
        if (LayerHost* h = host())
            FirebaseManager::Instance().logAdmobData(Status::AdClick, kFormat, h->state().Placeholder_RVInter, nullptr);
    }));
    admobConnections_.push_back(handoff_.relay(ad.OnAdFullScreenContentOpened, [this] {
        // Open ads are paused on the opened event, not in the show call, so an ad that fails
        // before opening has nothing to resume.
        if (LayerHost* h = host()) h->pauseOpenAdsTemporarily();
    }));
    admobConnections_.push_back(handoff_.relay(ad.OnAdFullScreenContentClosed, [this] {
        if (LayerHost* h = host()) h->enableOpenAdsWhichWereTemporarilyPaused();
        log("Rewarded interstitial ad full screen content closed.");
        // The outcome is settled here: a granted reward sets completedDue, a missing one sets
        // failedDue. The callback itself waits for update().
        flow.closed(FullScreenAdFlow::Delivery::NextStep);
        invokeLoadCall = true;
        stepDue();
    }));
    admobConnections_.push_back(
        handoff_.relay(ad.OnAdFullScreenContentFailed, [this](const snipwell::gma::AdError& error) {
            flow.failedToShow();
            log("Rewarded interstitial ad failed to open full screen content with error : " + error.GetMessage());
            invokeLoadCall = true;
            stepDue();
        }));
}

void AdmobRVInter::showAdmobRVInter(const std::string&, Callback rewardedAdCompleted, Callback rewardedFailedCallback) {
    // Stored before the availability check, because a refused show also reports through the failed
    // callback.
    rvCompletedCallBack = std::move(rewardedAdCompleted);
    rvFailedCallBack = std::move(rewardedFailedCallback);
    if (_rewardedInterstitialAd && _rewardedInterstitialAd->CanShowAd()) {
        const MainThreadHandoff h = handoff_;
        // Must come before Show(): closed() ignores a close with no show pending, so one arriving
        // before the mark would be lost.
        flow.showing();
        _rewardedInterstitialAd->Show(
            [this, h](const snipwell::gma::Reward&) { h.run([this] { flow.rewardEarned(); }); });
        return;
    }
    log("Admob RV Inter Failed to Show. Either it is Null of is not Able to Show. Trying to Load Again.");
    // The failed callback runs from a later step, so the caller gets control back before it hears
    // of the refusal.
    flow.failedToShow();
    invokeLoadCall = true;
    stepDue();
}

void AdmobRVInter::invokeLoadAd() {
    retryLoadLater(*this, &AdmobRVInter::loadAdmobRVInter);
}

bool AdmobRVInter::isRewardedIntertitialAvailable() {
    return _rewardedInterstitialAd && _rewardedInterstitialAd->CanShowAd();
}

}  // namespace vantrel
