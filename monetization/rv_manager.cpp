/*
 * Loads, shows and settles rewarded videos on the network that the facade's areRewardedAdmob
 * selects. A show stores the game's completed callback, the reward event sets
 * rewardedVideoAdisCompleted, and the callback runs after the close only if both are present. MAX
 * settles inside its hidden handler, while AdMob's close handler raises rewardedVideoAdClosed and
 * leaves the rest to update(). MAX handlers are connected once in start(); AdMob handlers are
 * connected again for each loaded ad.
 */
#include "monetization/rv_manager.h"

#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "monetization/ad_retry.h"
#include "monetization/firebase_manager.h"
#include "monetization/held_ad.h"
#include "monetization/paid_impression_reports.h"
#include "monetization/vantrel.h"
#include "monetization/vantrel_bytebrew.h"
#include "services/applovinmax/applovin_max.h"
#include "services/googlemobileads/google_mobile_ads.h"
#include "services/outside_services.h"

namespace vantrel {

namespace {
using Format = FirebaseManager::AdFormats;
using Status = FirebaseManager::AdStatus;
constexpr Format kFormat = Format::RewardedVideo;
}  // namespace

void RVManager::bind(engine::TypeBuilder<RVManager>& t) {
    t.method("loadRewardedVideoAds", &RVManager::loadRewardedVideoAds);
}

// Both connection lists are emptied before the base class tears down, because their handlers are
// bound to this object.
void RVManager::onDestroy() {
    maxConnections_.clear();
    admobConnections_.clear();
    AdFormatManager::onDestroy();
}

// Subscribed whatever the network switch says now, so that a later move to MAX by remote
// configuration still records rewards and closes.
void RVManager::start() {
    auto max = snipwell::outsideServices().appLovinMax;
    // Without the MAX service there is nothing to subscribe to. AdMob does not depend on this
    // method, since its handlers are attached when an ad loads.
    if (!max) return;
    auto& e = max->Rewarded;
    // Every handler is relayed through handoff_ and so runs on the main thread, which is why the
    // handlers can change the plain bool flags without a lock.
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
    // Only the AdMob close handler raises this flag, so on MAX this method returns here every
    // frame.
    if (!rewardedVideoAdClosed) return;
    if (rewardedVideoAdCallbackAction && rewardedVideoAdisCompleted) {
        rewardedVideoAdClosed = false;
        rewardedVideoAdisCompleted = false;
        // The flags are reset and the member is emptied before the callback runs. A callback that
        // starts another show can therefore store a new callback without this line wiping it
        // afterwards.
        std::exchange(rewardedVideoAdCallbackAction, nullptr)();
    } else {
        // An ad closed before its reward ends up here: the close is used up and the completed
        // callback does not run.
        rewardedVideoAdClosed = false;
        log("Rewarded Video Ad is not completed or callback is Null.");
    }
}

void RVManager::loadRewardedVideoAds() {
    Vantrel* v = facade();
    if (!v) return;
    if (v->areRewardedAdmob) {
        FirebaseManager::Instance().logAdmobData(Status::AdRequest, kFormat, "", nullptr);
        loadAdmobRewardedAds();
    } else if (auto max = snipwell::outsideServices().appLovinMax) {
        FirebaseManager::Instance().logMaxAdData(Status::AdRequest, kFormat, "", nullptr);
        max->LoadRewardedAd(v->ApplovoinRewardedVideoUnitID);
    }
}

void RVManager::loadAdmobRewardedAds() {
    Vantrel* v = facade();
    auto gma = snipwell::outsideServices().googleMobileAds;
    if (!v || !gma) return;
    // The previous ad and its connections are given up before the new request goes out, so
    // admobConnections_ serves one ad at a time.
    destroyHeldAd(rewardedVideoAd, admobConnections_);
    // The load callback carries its own copy of the handoff, so it need not read the member
    // through `this` on an SDK thread.
    const MainThreadHandoff h = handoff_;
    gma->LoadRewardedAd(v->AdmobRVideoID, snipwell::gma::AdRequest{}, [this, h](auto ad, auto error) {
        h.run([this, ad, error] {
            log("Loading RewardedVideoAd");
            // A missing ad or a reported error each counts as a failure. No retry is scheduled on
            // this path, unlike the MAX one: the next request comes from a later call to the load,
            // availability or show method.
            if (!ad || error) {
                log("HandleRewardedAdFailedToLoad event received with message: " +
                    (error ? error->GetMessage() : std::string()));
                return;
            }
            holdLoadedAd(rewardedVideoAd, ad, admobConnections_);
            log("HandleRewardedVideoAdLoaded event received");
            // Must follow holdLoadedAd, which also receives admobConnections_: the new ad's
            // connections are added to the list as that call leaves it.
            subscribeAdmobEvents(*ad);
        });
    });
}

void RVManager::subscribeAdmobEvents(snipwell::gma::RewardedAd& ad) {
    // The impression is reported on opening. The impression-recorded handler below only writes a
    // log line, so a report added there would count the same ad twice.
    admobConnections_.push_back(handoff_.relay(ad.OnAdFullScreenContentOpened, [this] {
        log("HandleRewardedAdOpening event received for RV");
        if (Vantrel* v = facade()) {
            FirebaseManager::Instance().logAdmobData(Status::AdImpression, kFormat, v->Placeholder_RV, nullptr);
            Vantrel_ByteBrew::Instance().trackRVAd(v->Placeholder_RV, "DefaultAdmobRVID", "Admob");
        }
    }));
    admobConnections_.push_back(handoff_.relay(ad.OnAdFullScreenContentClosed, [this] {
        Vantrel* v = facade();
        if (!v) return;
        log("HandleRewardedVideoAdClosed event received");
        closedCommon(*v);
        // Only marks the close. A reward event handled between this point and the next update()
        // still counts.
        rewardedVideoAdClosed = true;
        v->enableOpenAdsWhichWereTemporarilyPaused();
    }));
    admobConnections_.push_back(handoff_.relay(
        ad.OnAdImpressionRecorded, [this] { log("HandleRewardedVideoAdImpressionRecorded event received"); }));
    admobConnections_.push_back(handoff_.relay(ad.OnAdClicked, [this] {
        log("HandleRewardedVideoAdClicked event received");
        if (Vantrel* v = facade())
            FirebaseManager::Instance().logAdmobData(Status::AdClick, kFormat, v->Placeholder_RV, nullptr);
    }));
    admobConnections_.push_back(
        handoff_.relay(ad.OnAdFullScreenContentFailed, [this](const snipwell::gma::AdError& error) {
            log("HandleRewardedAdFailedToShow event received with message: " + error.GetMessage());
        }));
    admobConnections_.push_back(handoff_.relay(ad.OnAdPaid, [this](const snipwell::gma::AdValue& value) {
        Vantrel* v = facade();
        if (!v) return;
        log("Admob Ad Paid.");
        reportAdmobFullScreenPaid(*v, kFormat, value);
    }));
}

void RVManager::closedCommon(Vantrel& v) {
    // The next load is passed as a callable, so markFullScreenAdClosed determines when it runs. It
    // goes through the common entry point and so follows the network switch as it stands at that
    // moment.
    markFullScreenAdClosed(v, [this] { loadRewardedVideoAds(); });
}

// Asking has a side effect: each call that finds no ready ad also requests one, so a caller
// polling every frame would send a request every frame.
bool RVManager::isRewardedVideoAdAvailable() {
    Vantrel* v = facade();
    if (!v) return false;
    if (v->areRewardedAdmob) {
        // Holding an ad is not enough, since a held ad may no longer be showable; CanShowAd must
        // agree.
        if (rewardedVideoAd && rewardedVideoAd->CanShowAd()) return true;
        loadRewardedVideoAds();
        log("Admob RewardedAd is Null");
        return false;
    }
    // MAX keeps its ad inside the SDK under the unit ID, so there is no held object to test. If
    // the service is absent, the load below does nothing and the answer is false.
    auto max = snipwell::outsideServices().appLovinMax;
    if (max && max->IsRewardedAdReady(v->ApplovoinRewardedVideoUnitID)) return true;
    loadRewardedVideoAds();
    return false;
}

void RVManager::showRewardedVideoAds(Callback rewardedAdCompleted, Callback rewardedFailedCallback) {
    Vantrel* v = facade();
    if (!v) return;
    if (!v->AdsSDKInitialized) {
        log("SDK is not Initialized. Make sure you have called init function.");
        return;
    }
    if (v->areRewardedAdmob) {
        if (rewardedVideoAd && rewardedVideoAd->CanShowAd()) {
            // App-open ads are paused before the video covers the game, and the close handler lets
            // them resume.
            v->pauseOpenAdsTemporarily();
            rewardedVideoAdCallbackAction = std::move(rewardedAdCompleted);
            const MainThreadHandoff h = handoff_;
            // AdMob delivers the reward through this argument of Show and not through an event.
            // The reward's contents are ignored: the flag is all that update() needs once the ad
            // has closed.
            rewardedVideoAd->Show(
                [this, h](const snipwell::gma::Reward&) { h.run([this] { rewardedVideoAdisCompleted = true; }); });
            return;
        }
    } else if (auto max = snipwell::outsideServices().appLovinMax) {
        if (max->IsRewardedAdReady(v->ApplovoinRewardedVideoUnitID)) {
            v->pauseOpenAdsTemporarily();
            max->ShowRewardedAd(v->ApplovoinRewardedVideoUnitID);
            rewardedVideoAdCallbackAction = std::move(rewardedAdCompleted);
            return;
        }
    }
    // Reached on either network when no ad is ready, and also when the MAX service is absent. The
    // failure callback is run directly and never stored, and it runs before the new load is
    // requested.
    if (rewardedFailedCallback) rewardedFailedCallback();
    loadRewardedVideoAds();
}

void RVManager::OnRewardedAdLoadedEvent(const std::string&, const snipwell::max::AdInfo&) {
    log("HandleRewardedVideoAdLoaded event received");
}

void RVManager::OnRewardedAdLoadFailedEvent(const std::string&, const snipwell::max::ErrorInfo&) {
    log("HandleRewardedAdFailedToLoad event received");
    // The retry calls the common entry point, which reads the network switch again. A retry
    // scheduled under MAX therefore loads from AdMob if the switch has moved by then.
    retryLoadLater(*this, &RVManager::loadRewardedVideoAds);
}

void RVManager::OnRewardedAdDisplayedEvent(const std::string&, const snipwell::max::AdInfo& info) {
    Vantrel* v = facade();
    if (!v) return;
    FirebaseManager::Instance().logMaxAdData(Status::AdImpression, kFormat, v->Placeholder_RV, &info);
    Vantrel_ByteBrew::Instance().trackRVAd(v->Placeholder_RV, info.AdUnitIdentifier, info.NetworkName);
}

void RVManager::onAdClickedEvent(const std::string&, const snipwell::max::AdInfo& info) {
    if (Vantrel* v = facade())
        FirebaseManager::Instance().logMaxAdData(Status::AdClick, kFormat, v->Placeholder_RV, &info);
}

void RVManager::OnRewardedAdReceivedRewardEvent(const std::string&, const snipwell::max::Reward&,
                                                const snipwell::max::AdInfo&) {
    rewardedVideoAdisCompleted = true;
}

void RVManager::OnRewardedAdFailedToDisplayEvent(const std::string&, const snipwell::max::ErrorInfo&,
                                                 const snipwell::max::AdInfo&) {
    // Undoes the pause made by showRewardedVideoAds, because the usual resume sits in the hidden
    // handler.
    if (Vantrel* v = facade()) v->enableOpenAdsWhichWereTemporarilyPaused();
    log("OnRewardedAdFailedToDisplayEvent");
}

void RVManager::OnRewardedAdHiddenEvent(const std::string&, const snipwell::max::AdInfo&) {
    Vantrel* v = facade();
    if (!v) return;
    log("HandleRewardedVideoAdClosed event received");
    closedCommon(*v);
    // MAX settles at once instead of waiting for update(), so the callback runs here only if the
    // reward event was handled before this one.
    if (rewardedVideoAdCallbackAction && rewardedVideoAdisCompleted) {
        rewardedVideoAdisCompleted = false;
        std::exchange(rewardedVideoAdCallbackAction, nullptr)();
    }
    v->enableOpenAdsWhichWereTemporarilyPaused();
}

void RVManager::OnAdRevenuePaidEvent(const std::string&, const snipwell::max::AdInfo& info) {
    if (Vantrel* v = facade()) reportMaxFullScreenPaid(*v, kFormat, info);
}

}  // namespace vantrel
