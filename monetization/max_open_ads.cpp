/*
 * Runs app-open ads on AppLovin MAX and, at start-up, brings up the networks for the other formats
 * too. The start subscribes to the ad events; InternalOpeanAdOnStartup initialises MAX, whose
 * answer leads to the start-up decision, the MAX loads and, where a format needs it, AdMob.
 * Loading and showing just send requests: the outcome comes back through the subscribed handlers,
 * which pass it to the shared base. Two flags, flg_loadOpenAdonStartUpForInterLoading and then
 * flg_temp, mark the start-up ad along the way.
 */
#include "monetization/max_open_ads.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "monetization/firebase_manager.h"
#include "monetization/log_text.h"
#include "monetization/vantrel.h"
#include "monetization/vantrel_apps_flyer.h"
#include "monetization/vantrel_bytebrew.h"
#include "services/applovinmax/applovin_max.h"
#include "services/googlemobileads/google_mobile_ads.h"
#include "services/outside_services.h"

namespace vantrel {

using Formats = FirebaseManager::AdFormats;
using Status = FirebaseManager::AdStatus;

void MaxOpenAds::bind(engine::TypeBuilder<MaxOpenAds>& t) {
    t.base<OpenAdsManager>();
    t.method("delayLoadCall", &MaxOpenAds::delayLoadCall);
}

void MaxOpenAds::awake() {
    // The base call stamps loadTime, which would otherwise stay at the clock's epoch. With several
    // of these in a scene, the first to awake becomes the instance and later ones leave it alone.
    OpenAdsManager::awake();
    if (!instance_) instance_ = this;
}

void MaxOpenAds::start() {
    auto max = snipwell::outsideServices().appLovinMax;
    if (!max) return;
    // Each handler copies this reference and asks it for the component again, so an event that
    // arrives after destruction returns early instead of touching a dead object.
    engine::ComponentRef<MaxOpenAds> self(this);
    auto& ev = max->AppOpen;
    adEvents_.push_back(ev.OnAdLoadedEvent.subscribe([self](const std::string&, const snipwell::max::AdInfo&) {
        MaxOpenAds* me = self.get();
        if (!me) return;
        me->onLoaded();
        // The marker serves one load: it is moved into flg_temp, which the hidden handler reads
        // when the ad closes. Later loads find it cleared and leave flg_temp as it is.
        if (me->flg_loadOpenAdonStartUpForInterLoading) {
            me->flg_temp = true;
            me->flg_loadOpenAdonStartUpForInterLoading = false;
        }
    }));
    adEvents_.push_back(ev.OnAdLoadFailedEvent.subscribe([self](const std::string&, const snipwell::max::ErrorInfo& e) {
        MaxOpenAds* me = self.get();
        if (!me) return;
        me->onLoadFailed(e.Message);
        // A failed start-up load uses up the marker too. No ad will close afterwards, so
        // movePastAdTimer is called from here; later failures skip it.
        if (me->flg_loadOpenAdonStartUpForInterLoading) {
            me->flg_loadOpenAdonStartUpForInterLoading = false;
            me->movePastAdTimer();
            me->log("Setting LAST at onOpenAdFailed");
        }
    }));
    adEvents_.push_back(
        ev.OnAdDisplayedEvent.subscribe([self](const std::string& unit, const snipwell::max::AdInfo& info) {
            MaxOpenAds* me = self.get();
            if (!me) return;
            me->onDisplayed();
            FirebaseManager::Instance().logMaxAdData(Status::AdImpression, Formats::OpenAd,
                                                     me->facade().Placeholder_OpenAd, &info);
            Vantrel_ByteBrew::Instance().trackOpenAd(unit, info.NetworkName);
        }));
    adEvents_.push_back(ev.OnAdDisplayFailedEvent.subscribe(
        [self](const std::string&, const snipwell::max::ErrorInfo& e, const snipwell::max::AdInfo&) {
            if (MaxOpenAds* me = self.get()) me->onFailedToPresent(e.Message);
        }));
    adEvents_.push_back(ev.OnAdHiddenEvent.subscribe([self](const std::string&, const snipwell::max::AdInfo&) {
        MaxOpenAds* me = self.get();
        if (!me) return;
        // Read before onClosed, so the log line reflects the flag as it stood when the ad closed,
        // whatever onClosed does with it.
        const bool startup = me->flg_temp;
        me->onClosed();
        me->log(startup ? "Setting LAST at HandleAdDidDismissFullScreenContent if "
                        : "Setting LAST at HandleAdDidDismissFullScreenContent else ");
    }));
    adEvents_.push_back(
        ev.OnAdRevenuePaidEvent.subscribe([self](const std::string&, const snipwell::max::AdInfo& info) {
            MaxOpenAds* me = self.get();
            if (!me) return;
            FirebaseManager& fb = FirebaseManager::Instance();
            // This report waits for Firebase to be usable; the AppsFlyer one below goes out
            // regardless.
            if (fb.isFirebaseOkToUse()) fb.logMaxImpressionRevenue(info);
            Vantrel_AppsFlyer::Instance().trackMaxRevenue(info);
            // Session numbers 0 and 1 send the marker, 2 and above do not.
            if (fb.SDKsessionNumber <= 1) me->facade().logEvent("D0_OpenAd_Imp");
            fb.logMaxAdData(Status::AdPaid, Formats::OpenAd, me->facade().Placeholder_OpenAd, &info);
            me->log("OnAdRevenuePaidEvent done");
        }));
    adEvents_.push_back(ev.OnAdClickedEvent.subscribe([self](const std::string&, const snipwell::max::AdInfo& info) {
        if (MaxOpenAds* me = self.get())
            FirebaseManager::Instance().logMaxAdData(Status::AdClick, Formats::OpenAd, me->facade().Placeholder_OpenAd,
                                                     &info);
    }));
}

void MaxOpenAds::InternalOpeanAdOnStartup() {
    auto max = snipwell::outsideServices().appLovinMax;
    if (!max) {
        log("AppLovin MAX is not available. Cannot Init.");
        return;
    }
    Vantrel& f = facade();
    engine::ComponentRef<MaxOpenAds> self(this);
    // The subscription, the key and the age flag all come before InitializeSdk, so the answer
    // finds a listener and MAX starts with its settings in place.
    maxInitialised_ = max->OnSdkInitializedEvent.subscribe([self](const snipwell::max::SdkConfiguration&) {
        if (MaxOpenAds* me = self.get()) me->onMaxInitialised();
    });
    max->SetSdkKey(f.ApplovinSDKKey);
    max->SetHasUserConsent(true);
    max->SetUserId("USER_ID");
    max->SetIsAgeRestrictedUser(f.isChildDirected);
    max->InitializeSdk();
}

void MaxOpenAds::onMaxInitialised() {
    // The connection has done its work once the event arrives; nothing below needs it.
    maxInitialised_ = {};
    Vantrel& f = facade();
    log("Max SDK Initted.");
    // Passed by reference, so the decision can set the marker that the load handlers later read
    // and clear.
    decideStartup(flg_loadOpenAdonStartUpForInterLoading);
    // Formats on MAX load now, while those on AdMob wait for its own answer further down. An empty
    // slot in adCalls is skipped, since calling it would fail.
    if (!f.areIntertitialsAdmob && f.adCalls.loadMaxInterstitials) f.adCalls.loadMaxInterstitials();
    if (!f.areRewardedAdmob && f.adCalls.loadMaxRewardedVideos) f.adCalls.loadMaxRewardedVideos();
    if (f.isTestModeEnabled)
        if (auto max = snipwell::outsideServices().appLovinMax) max->ShowMediationDebugger();
    // One format is enough to start AdMob: with isRVInterAdmob alone true it is initialised and
    // loads rewarded interstitials; with all four false the start-up ends here on MAX.
    if (!(f.isBannerAdmob || f.areRewardedAdmob || f.areIntertitialsAdmob || f.isRVInterAdmob)) {
        log("Admob Not Inited for Banners.");
        return;
    }
    auto gma = snipwell::outsideServices().googleMobileAds;
    if (!gma) {
        log("Google Mobile Ads is not available. Cannot Init.");
        return;
    }
    // Asked for before Initialize. The callback below works on the facade directly, with no
    // hand-off of its own.
    gma->SetRaiseAdEventsOnMainThread(true);
    engine::ComponentRef<MaxOpenAds> self(this);
    gma->Initialize([self](const snipwell::gma::InitializationStatus&) {
        MaxOpenAds* me = self.get();
        if (!me) return;
        Vantrel& fa = me->facade();
        me->log(fa.areIntertitialsAdmob || fa.areRewardedAdmob ? "Admob Inited for Inters or Rewarded."
                                                               : "Admob Inited for Banners.");
        // Set before the load calls, so code reached through them already finds AdMob marked as
        // up.
        fa.AdmobSDKInitialized = true;
        if (fa.areIntertitialsAdmob && fa.adCalls.loadAdmobInterstitials) fa.adCalls.loadAdmobInterstitials();
        if (fa.areRewardedAdmob && fa.adCalls.loadAdmobRewardedVideos) fa.adCalls.loadAdmobRewardedVideos();
        if (fa.isRVInterAdmob && fa.adCalls.loadAdmobRVInter) fa.adCalls.loadAdmobRVInter();
    });
}

// The answer arrives later as a loaded or load-failed event; without MAX nothing is sent and
// neither event follows.
void MaxOpenAds::LoadOpenAds() {
    auto max = snipwell::outsideServices().appLovinMax;
    if (!max) return;
    log("Loading Open Ads. ");
    max->LoadAppOpenAd(facade().ApplovinOpenAdID);
}

// Readiness alone is not enough, the age counts as well: a ready ad gives true at 3.9 hours and
// false at 4.0. Without MAX, ready is false and the unit id is not looked up.
bool MaxOpenAds::IsOpenAdAvailable() {
    auto max = snipwell::outsideServices().appLovinMax;
    const bool ready = max && max->IsAppOpenAdReady(facade().ApplovinOpenAdID);
    const double hours = hoursSinceLoad();
    log("IsOpenAdAvailable Values: " + realText(hours) + (ready ? "OpenAd is not Null." : "OpenAd is Null."));
    return ready && hours < 4.0;
}

void MaxOpenAds::showOpenAdInternal() {
    Vantrel& f = facade();
    // Logged before the readiness test, so attempts that show nothing count as requests too.
    FirebaseManager::Instance().logMaxAdData(Status::AdRequest, Formats::OpenAd, f.Placeholder_OpenAd, nullptr);
    auto max = snipwell::outsideServices().appLovinMax;
    if (!max || !max->IsAppOpenAdReady(f.ApplovinOpenAdID)) {
        log("Cannot Show OpenAd, Either its Null of Its Not Loaded.");
        return;
    }
    // Turned on after the readiness test, so a refused request leaves the background as it was,
    // and before the show call, so it is up when the ad opens. This method does not turn it off
    // again.
    if (engine::GameObject* bg = f.OpenAdBG.get()) bg->setActive(true);
    max->ShowAppOpenAd(f.ApplovinOpenAdID);
}

}  // namespace vantrel
