/*
 * Runs the whole life of a rewarded video on AdMob or MAX: load, readiness check, show, reward,
 * close and the analytics for each step. A show pauses app-open ads and arms `flow` with the
 * game's callbacks; network events then mark reward, close or failure on that flow, and update()
 * steps it each frame. MAX handlers are subscribed once in start() and serve all its ads, while
 * AdMob handlers belong to one ad object and are made anew with each loaded ad. A finished ad on
 * either network ends in closed(), which also supplies the means to load the next one.
 */
#include "monetization/ads/rv_manager.h"

#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "monetization/ads/ad_retry.h"
#include "monetization/ads/held_ad.h"
#include "monetization/analytics/firebase_manager.h"
#include "monetization/analytics/paid_impression_reports.h"
#include "monetization/analytics/vantrel_bytebrew.h"
#include "services/applovinmax/applovin_max.h"
#include "services/googlemobileads/google_mobile_ads.h"
#include "services/outside_services.h"

namespace vantrel {

namespace {
using Format = FirebaseManager::AdFormats;
using Status = FirebaseManager::AdStatus;
// The Firebase ad reports made here send this value's reflected name as their AdFormat parameter,
// so it reaches the data as "RewardedVideo".
constexpr Format kFormat = Format::RewardedVideo;
}  // namespace

void RVManager::bind(engine::TypeBuilder<RVManager>& t) {
    t.method("loadRewardedVideoAds", &RVManager::loadRewardedVideoAds);
}

// The handlers behind both lists use this object, so the lists are emptied before the base class
// does its own teardown.
void RVManager::onDestroy() {
    maxConnections_.clear();
    admobConnections_.clear();
    AdFormatManager::onDestroy();
}

// Subscribed whatever the network switch says now, so that a later move to MAX by remote
// configuration still records rewards and closes.
void RVManager::start() {
    auto max = snipwell::outsideServices().appLovinMax;
    if (!max) return;
    auto& e = max->Rewarded;
    maxConnections_.push_back(handoff_.relay(e.OnAdLoadedEvent, this, &RVManager::OnRewardedAdLoadedEvent));
    maxConnections_.push_back(handoff_.relay(e.OnAdLoadFailedEvent, this, &RVManager::OnRewardedAdLoadFailedEvent));
    maxConnections_.push_back(handoff_.relay(e.OnAdDisplayedEvent, this, &RVManager::OnRewardedAdDisplayedEvent));
    maxConnections_.push_back(handoff_.relay(e.OnAdHiddenEvent, this, &RVManager::OnRewardedAdHiddenEvent));
    maxConnections_.push_back(
        handoff_.relay(e.OnAdDisplayFailedEvent, this, &RVManager::OnRewardedAdFailedToDisplayEvent));
    maxConnections_.push_back(
        handoff_.relay(e.OnAdReceivedRewardEvent, this, &RVManager::OnRewardedAdReceivedRewardEvent));
    maxConnections_.push_back(handoff_.relay(e.OnAdRevenuePaidEvent, this, &RVManager::OnAdRevenuePaidEvent));
    maxConnections_.push_back(handoff_.relay(e.OnAdClickedEvent, this, &RVManager::onAdClickedEvent));
}

void RVManager::update() {
    // An AdMob close is passed on as NextStep, so this step is where the game hears of it. A false
    // answer only writes the log line.
    if (!flow.step()) log("Rewarded Video Ad is not completed or callback is Null.");
}

// Only asks for an ad. A MAX answer comes through the handlers made in start(), an AdMob answer
// through the callback given to the load. Retries, closes, failed checks and failed shows all come
// back here, so each of them follows the network switch as it stands at that moment.
void RVManager::loadRewardedVideoAds() {
    LayerHost* h = host();
    if (!h) return;
    if (h->settings().areRewardedAdmob) {
        FirebaseManager::Instance().logAdmobData(Status::AdRequest, kFormat, "", nullptr);
        loadAdmobRewardedAds();
    } else if (auto max = snipwell::outsideServices().appLovinMax) {
        // No ad exists yet to describe, hence the null info; AdRequest is the one status for which
        // logMaxAdData accepts that.
        FirebaseManager::Instance().logMaxAdData(Status::AdRequest, kFormat, "", nullptr);
        max->LoadRewardedAd(h->settings().ApplovoinRewardedVideoUnitID);
    }
}

void RVManager::loadAdmobRewardedAds() {
    LayerHost* host_ = host();
    auto gma = snipwell::outsideServices().googleMobileAds;
    if (!host_ || !gma) return;
    destroyHeldAd(rewardedVideoAd, admobConnections_);
    // Copied into the callback so that the SDK's thread can reach the handoff without reading a
    // member of this object; `this` is used only inside run().
    const MainThreadHandoff h = handoff_;
    gma->LoadRewardedAd(host_->settings().AdmobRVideoID, snipwell::gma::AdRequest{}, [this, h](auto ad, auto error) {
        h.run([this, ad, error] {
            log("Loading RewardedVideoAd");
            // Either sign counts as a failure, and a missing error gives an empty message. No
            // retry is scheduled for AdMob: the next load waits for another call to
            // loadRewardedVideoAds().
            if (!ad || error) {
                log("HandleRewardedAdFailedToLoad event received with message: " +
                    (error ? error->GetMessage() : std::string()));
                return;
            }
            // Hold first, subscribe second: both steps work on admobConnections_, which must end
            // up with the connections of the new ad.
            holdLoadedAd(rewardedVideoAd, ad, admobConnections_);
            log("HandleRewardedVideoAdLoaded event received");
            subscribeAdmobEvents(*ad);
        });
    });
}

void RVManager::subscribeAdmobEvents(snipwell::gma::RewardedAd& ad) {
    admobConnections_.push_back(handoff_.relay(ad.OnAdFullScreenContentOpened, [this] {
        log("HandleRewardedAdOpening event received for RV");
        if (LayerHost* h = host()) {
            // Read when the ad opens, not when it was loaded, so the report names the placement in
            // force at the show.
            const std::string& placement = h->state().Placeholder_RV;
            FirebaseManager::Instance().logAdmobData(Status::AdImpression, kFormat, placement, nullptr);
            Vantrel_ByteBrew::Instance().trackRVAd(placement, "DefaultAdmobRVID", "Admob");
        }
    }));
    admobConnections_.push_back(handoff_.relay(ad.OnAdFullScreenContentClosed, [this] {
        if (!host()) return;
        log("HandleRewardedVideoAdClosed event received");
        closed(FullScreenAdFlow::Delivery::NextStep);
    }));
    // Only logged: the impression was already reported when the ad opened, and a report here would
    // count it twice.
    admobConnections_.push_back(handoff_.relay(
        ad.OnAdImpressionRecorded, [this] { log("HandleRewardedVideoAdImpressionRecorded event received"); }));
    admobConnections_.push_back(handoff_.relay(ad.OnAdClicked, [this] {
        log("HandleRewardedVideoAdClicked event received");
        if (LayerHost* h = host())
            FirebaseManager::Instance().logAdmobData(Status::AdClick, kFormat, h->state().Placeholder_RV, nullptr);
    }));
    admobConnections_.push_back(
        handoff_.relay(ad.OnAdFullScreenContentFailed, [this](const snipwell::gma::AdError& error) {
            log("HandleRewardedAdFailedToShow event received with message: " + error.GetMessage());
            flow.failedOnScreen();
        }));
    admobConnections_.push_back(handoff_.relay(ad.OnAdPaid, [this](const snipwell::gma::AdValue& value) {
        LayerHost* h = host();
        if (!h) return;
        log("Admob Ad Paid.");
        reportAdmobFullScreenPaid(*h, kFormat, value);
    }));
}

// The order matters to the game. With AtClose its callback runs inside flow.closed(), while
// app-open ads are still paused; with NextStep it runs from a later update(), after the pause has
// been lifted.
void RVManager::closed(FullScreenAdFlow::Delivery delivery) {
    LayerHost* h = host();
    if (!h) return;
    fullScreenAdClosed(*h, [this] { loadRewardedVideoAds(); });
    flow.closed(delivery);
    h->enableOpenAdsWhichWereTemporarilyPaused();
}

bool RVManager::isRewardedVideoAdAvailable() {
    LayerHost* h = host();
    if (!h) return false;
    if (h->settings().areRewardedAdmob) {
        // A held ad that can no longer be shown counts as none, and the load that follows gives it
        // up.
        if (rewardedVideoAd && rewardedVideoAd->CanShowAd()) return true;
        loadRewardedVideoAds();
        log("Admob RewardedAd is Null");
        return false;
    }
    auto max = snipwell::outsideServices().appLovinMax;
    if (max && max->IsRewardedAdReady(h->settings().ApplovoinRewardedVideoUnitID)) return true;
    loadRewardedVideoAds();
    return false;
}

// A false result does not prove that `rewardedFailedCallback` ran: with no host, or before the SDK
// is initialized, the method returns without running a callback or starting a load.
bool RVManager::showRewardedVideoAds(Callback rewardedAdCompleted, Callback rewardedFailedCallback,
                                     Callback endedWithoutReward) {
    LayerHost* host_ = host();
    if (!host_) return false;
    if (!host_->state().AdsSDKInitialized) {
        log("SDK is not Initialized. Make sure you have called init function.");
        return false;
    }
    const VantrelSettings& s = host_->settings();
    if (s.areRewardedAdmob) {
        if (rewardedVideoAd && rewardedVideoAd->CanShowAd()) {
            // Lifted again by closed().
            host_->pauseOpenAdsTemporarily();
            // This member is a reference to flow.completed, so the assignment arms the flow
            // itself.
            rewardedVideoAdCallbackAction = std::move(rewardedAdCompleted);
            flow.endedWithoutReward = std::move(endedWithoutReward);
            flow.showing();
            const MainThreadHandoff h = handoff_;
            // AdMob gives the reward through this callback, MAX through
            // OnRewardedAdReceivedRewardEvent. Both ignore the amount and only mark the flow.
            rewardedVideoAd->Show([this, h](const snipwell::gma::Reward&) { h.run([this] { flow.rewardEarned(); }); });
            return true;
        }
    } else if (auto max = snipwell::outsideServices().appLovinMax) {
        if (max->IsRewardedAdReady(s.ApplovoinRewardedVideoUnitID)) {
            host_->pauseOpenAdsTemporarily();
            // Armed before the show: the network may answer inside the call.
            rewardedVideoAdCallbackAction = std::move(rewardedAdCompleted);
            flow.endedWithoutReward = std::move(endedWithoutReward);
            flow.showing();
            max->ShowRewardedAd(s.ApplovoinRewardedVideoUnitID);
            return true;
        }
    }
    // Reached when the chosen network has no ad ready or MAX is absent. Nothing was armed, so the
    // other two callbacks are dropped without being run.
    if (rewardedFailedCallback) rewardedFailedCallback();
    loadRewardedVideoAds();
    return false;
}

void RVManager::OnRewardedAdLoadedEvent(const std::string&, const snipwell::max::AdInfo&) {
    log("HandleRewardedVideoAdLoaded event received");
}

void RVManager::OnRewardedAdLoadFailedEvent(const std::string&, const snipwell::max::ErrorInfo&) {
    log("HandleRewardedAdFailedToLoad event received");
    // The retry goes through the general entry point, so a switch to AdMob during the wait is
    // respected.
    retryLoadLater(*this, &RVManager::loadRewardedVideoAds);
}

void RVManager::OnRewardedAdDisplayedEvent(const std::string&, const snipwell::max::AdInfo& info) {
    LayerHost* h = host();
    if (!h) return;
    FirebaseManager::Instance().logMaxAdData(Status::AdImpression, kFormat, h->state().Placeholder_RV, &info);
    Vantrel_ByteBrew::Instance().trackRVAd(h->state().Placeholder_RV, info.AdUnitIdentifier, info.NetworkName);
}

void RVManager::onAdClickedEvent(const std::string&, const snipwell::max::AdInfo& info) {
    if (LayerHost* h = host())
        FirebaseManager::Instance().logMaxAdData(Status::AdClick, kFormat, h->state().Placeholder_RV, &info);
}

// Marks the reward only; the completed callback waits for the ad to be hidden.
void RVManager::OnRewardedAdReceivedRewardEvent(const std::string&, const snipwell::max::Reward&,
                                                const snipwell::max::AdInfo&) {
    flow.rewardEarned();
}

void RVManager::OnRewardedAdFailedToDisplayEvent(const std::string&, const snipwell::max::ErrorInfo&,
                                                 const snipwell::max::AdInfo&) {
    // This path does not pass through closed(), so the pause set by the show is lifted here,
    // before the flow tells the game of the failure.
    if (LayerHost* h = host()) h->enableOpenAdsWhichWereTemporarilyPaused();
    log("OnRewardedAdFailedToDisplayEvent");
    flow.failedOnScreen();
}

void RVManager::OnRewardedAdHiddenEvent(const std::string&, const snipwell::max::AdInfo&) {
    if (!host()) return;
    log("HandleRewardedVideoAdClosed event received");
    closed(FullScreenAdFlow::Delivery::AtClose);
}

void RVManager::OnAdRevenuePaidEvent(const std::string&, const snipwell::max::AdInfo& info) {
    if (LayerHost* h = host()) reportMaxFullScreenPaid(*h, kFormat, info);
}

}  // namespace vantrel
