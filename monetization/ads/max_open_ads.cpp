/*
 * Supplies the MAX side of app-open ads and, when it is the selected manager, the launch chain.
 * InternalOpeanAdOnStartup starts MAX; its report decides on the start-up ad, loads the MAX
 * formats and starts Google Mobile Ads if a setting needs it, whose report in turn loads the AdMob
 * formats. Ad events pass through the hand-off to the base class handlers, with analytics added
 * here. Two flags follow the start-up ad: flg_loadOpenAdonStartUpForInterLoading from the load
 * request to its answer, then flg_temp until the close.
 */
#include "monetization/ads/max_open_ads.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "monetization/analytics/firebase_manager.h"
#include "monetization/analytics/vantrel_apps_flyer.h"
#include "monetization/analytics/vantrel_bytebrew.h"
#include "monetization/core/log_text.h"
#include "services/applovinmax/applovin_max.h"
#include "services/googlemobileads/google_mobile_ads.h"
#include "services/outside_services.h"

namespace vantrel {

using Formats = FirebaseManager::AdFormats;
using Status = FirebaseManager::AdStatus;

void MaxOpenAds::start() {
    auto max = snipwell::outsideServices().appLovinMax;
    if (!max) return;
    auto& ev = max->AppOpen;
    adEvents_.push_back(handoff_.relay(ev.OnAdLoadedEvent, [this](const std::string&, const snipwell::max::AdInfo&) {
        onLoaded();
        // The marker is spent on the first answer, so a later load does not count as the start-up
        // one. flg_temp carries the fact on to onClosed, which chooses the timer handling by it.
        if (flg_loadOpenAdonStartUpForInterLoading) {
            flg_temp = true;
            flg_loadOpenAdonStartUpForInterLoading = false;
        }
    }));
    adEvents_.push_back(
        handoff_.relay(ev.OnAdLoadFailedEvent, [this](const std::string&, const snipwell::max::ErrorInfo& e) {
            onLoadFailed(e.Message);
            // No close follows a failed load, so the timer step that onClosed makes for a start-up
            // ad is made here.
            if (flg_loadOpenAdonStartUpForInterLoading) {
                flg_loadOpenAdonStartUpForInterLoading = false;
                movePastAdTimer();
                log("Setting LAST at onOpenAdFailed");
            }
        }));
    adEvents_.push_back(
        handoff_.relay(ev.OnAdDisplayedEvent, [this](const std::string& unit, const snipwell::max::AdInfo& info) {
            onDisplayed();
            FirebaseManager::Instance().logMaxAdData(Status::AdImpression, Formats::OpenAd,
                                                     facade().state().Placeholder_OpenAd, &info);
            Vantrel_ByteBrew::Instance().trackOpenAd(unit, info.NetworkName);
        }));
    adEvents_.push_back(handoff_.relay(ev.OnAdDisplayFailedEvent,
                                       [this](const std::string&, const snipwell::max::ErrorInfo& e,
                                              const snipwell::max::AdInfo&) { onFailedToPresent(e.Message); }));
    adEvents_.push_back(handoff_.relay(ev.OnAdHiddenEvent, [this](const std::string&, const snipwell::max::AdInfo&) {
        // Read before onClosed, which clears flg_temp; read afterwards, it would be false for the
        // start-up ad too.
        const bool startup = flg_temp;
        onClosed();
        log(startup ? "Setting LAST at HandleAdDidDismissFullScreenContent if "
                    : "Setting LAST at HandleAdDidDismissFullScreenContent else ");
    }));
    adEvents_.push_back(
        handoff_.relay(ev.OnAdRevenuePaidEvent, [this](const std::string&, const snipwell::max::AdInfo& info) {
            FirebaseManager& fb = FirebaseManager::Instance();
            if (fb.isFirebaseOkToUse()) fb.logMaxImpressionRevenue(info);
            Vantrel_AppsFlyer::Instance().trackMaxRevenue(info);
            // Sent for each paid event while the session number is 1 or lower; from session 2 on
            // it stops.
            if (fb.SDKsessionNumber <= 1) facade().logEvent("D0_OpenAd_Imp");
            fb.logMaxAdData(Status::AdPaid, Formats::OpenAd, facade().state().Placeholder_OpenAd, &info);
            log("OnAdRevenuePaidEvent done");
        }));
    adEvents_.push_back(
        handoff_.relay(ev.OnAdClickedEvent, [this](const std::string&, const snipwell::max::AdInfo& info) {
            FirebaseManager::Instance().logMaxAdData(Status::AdClick, Formats::OpenAd,
                                                     facade().state().Placeholder_OpenAd, &info);
        }));
}

void MaxOpenAds::InternalOpeanAdOnStartup() {
    // Consent true makes startMax call SetHasUserConsent; doNotSell false makes it leave
    // SetDoNotSell uncalled.
    startMax(true, false);
}

void MaxOpenAds::onMaxInitialised() {
    // Must come first: a repeated report would otherwise load the formats and start AdMob again.
    if (!maxInitialised()) return;
    log("Max SDK Initted.");
    // Passed by reference: decideStartup sets the marker only when it requests a load, and the
    // load handlers in start() clear it.
    decideStartup(flg_loadOpenAdonStartUpForInterLoading);
    loadMaxFormats();
    const VantrelSettings& s = facade().settings();
    // One AdMob format is enough to need the second network; with all four switches false the
    // launch ends with MAX alone.
    if (!(s.isBannerAdmob || s.areRewardedAdmob || s.areIntertitialsAdmob || s.isRVInterAdmob)) {
        log("Admob Not Inited for Banners.");
        return;
    }
    auto gma = snipwell::outsideServices().googleMobileAds;
    if (!gma) {
        log("Google Mobile Ads is not available. Cannot Init.");
        return;
    }
    gma->SetRaiseAdEventsOnMainThread(true);
    startAdmob();
}

void MaxOpenAds::onAdmobInitialised() {
    if (!admobInitialised()) return;
    const VantrelSettings& s = facade().settings();
    log(s.areIntertitialsAdmob || s.areRewardedAdmob ? "Admob Inited for Inters or Rewarded."
                                                     : "Admob Inited for Banners.");
    // With only isBannerAdmob set this loads nothing, as loadAdmobFormats has no banner step.
    loadAdmobFormats();
}

void MaxOpenAds::LoadOpenAds() {
    auto max = snipwell::outsideServices().appLovinMax;
    if (!max) return;
    log("Loading Open Ads. ");
    max->LoadAppOpenAd(facade().settings().ApplovinOpenAdID);
}

bool MaxOpenAds::IsOpenAdAvailable() {
    auto max = snipwell::outsideServices().appLovinMax;
    const bool ready = max && max->IsAppOpenAdReady(facade().settings().ApplovinOpenAdID);
    const double hours = hoursSinceLoad();
    log("IsOpenAdAvailable Values: " + realText(hours) + (ready ? "OpenAd is not Null." : "OpenAd is Null."));
    // An ad loaded 3.9 hours ago passes, one of exactly 4 hours does not. Age alone proves
    // nothing, since awake also sets loadTime; hence the ready test.
    return ready && hours < 4.0;
}

void MaxOpenAds::showOpenAdInternal() {
    LayerHost& f = facade();
    // Reported before the readiness check, so requests that find no ad are counted too.
    FirebaseManager::Instance().logMaxAdData(Status::AdRequest, Formats::OpenAd, f.state().Placeholder_OpenAd, nullptr);
    auto max = snipwell::outsideServices().appLovinMax;
    // Asked again because showOpenAds waits a moment before this call, and the ad may be gone by
    // then.
    if (!max || !max->IsAppOpenAdReady(f.settings().ApplovinOpenAdID)) {
        log("Cannot Show OpenAd, Either its Null of Its Not Loaded.");
        return;
    }
    // Raised only once the ad is ready; update() takes it down when a close or a failed display
    // sets OpenAdDismissed.
    if (engine::GameObject* bg = f.settings().OpenAdBG.get()) bg->setActive(true);
    max->ShowAppOpenAd(f.settings().ApplovinOpenAdID);
}

}  // namespace vantrel
