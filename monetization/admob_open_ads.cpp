/*
 * Brings up the ad SDKs and takes one AdMob app open ad at a time through load, show and close.
 * InternalOpeanAdOnStartup initialises Google Mobile Ads; its callback settles the startup ad,
 * starts the AdMob loads and initialises MAX unless interstitials and rewarded videos both come
 * from AdMob. LoadOpenAds keeps the loaded ad in appOpenAd and attaches its events, which report
 * to analytics and pass the outcome to the OpenAdsManager base.
 */
#include "monetization/admob_open_ads.h"

#include "engine/app/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "monetization/firebase_manager.h"
#include "monetization/log_text.h"
#include "monetization/vantrel.h"
#include "monetization/vantrel_adjust.h"
#include "monetization/vantrel_apps_flyer.h"
#include "monetization/vantrel_bytebrew.h"
#include "services/applovinmax/applovin_max.h"
#include "services/googlemobileads/google_mobile_ads.h"
#include "services/outside_services.h"

namespace vantrel {

using Formats = FirebaseManager::AdFormats;
using Status = FirebaseManager::AdStatus;

void AdmobOpenAds::bind(engine::TypeBuilder<AdmobOpenAds>& t) {
    t.base<OpenAdsManager>();
    t.method("delayLoadCall", &AdmobOpenAds::delayLoadCall);
}

// The first instance to wake takes instance_; later ones leave it alone.
void AdmobOpenAds::awake() {
    OpenAdsManager::awake();
    if (!instance_) instance_ = this;
}

void AdmobOpenAds::InternalOpeanAdOnStartup() {
    auto gma = snipwell::outsideServices().googleMobileAds;
    if (!gma) {
        log("Google Mobile Ads is not available. Cannot Init.");
        return;
    }
    // SDK callbacks can arrive after this component is gone, so they capture a reference that they
    // test on arrival instead of `this`.
    engine::ComponentRef<AdmobOpenAds> self(this);
    gma->Initialize([self, gma](const snipwell::gma::InitializationStatus&) {
        AdmobOpenAds* me = self.get();
        if (!me) return;
        Vantrel& f = me->facade();
        // Set before any load below starts, so that the ads' events are raised on the main thread.
        gma->SetRaiseAdEventsOnMainThread(true);
        f.AdmobSDKInitialized = true;
        me->decideStartup(me->flg_temp);
        me->log("Admob SDK Initted.");
        // An adCalls entry may be empty, and calling an empty one would fail, hence the second
        // test on each line.
        if (f.areIntertitialsAdmob && f.adCalls.loadAdmobInterstitials) f.adCalls.loadAdmobInterstitials();
        if (f.areRewardedAdmob && f.adCalls.loadAdmobRewardedVideos) f.adCalls.loadAdmobRewardedVideos();
        if (f.isRVInterAdmob && f.adCalls.loadAdmobRVInter) f.adCalls.loadAdmobRVInter();
        // MAX is needed as soon as one of the two formats is not AdMob's. With AdMob interstitials
        // and MAX rewarded videos, the interstitials load above and the code goes on to MAX, whose
        // handler then loads only the rewarded videos.
        if (f.areIntertitialsAdmob && f.areRewardedAdmob) {
            me->log("Inters & RV from Admob.");
            return;
        }
        me->log("Inters or Rewarded are Max, Initing Max.");
        auto max = snipwell::outsideServices().appLovinMax;
        if (!max) {
            me->log("AppLovin MAX is not available. Cannot Init.");
            return;
        }
        // Subscribed before InitializeSdk below, so the event cannot fire before anyone listens.
        me->maxInitialised_ = max->OnSdkInitializedEvent.subscribe([self](const snipwell::max::SdkConfiguration&) {
            if (AdmobOpenAds* m = self.get()) m->onMaxInitialised();
        });
        max->SetSdkKey(f.ApplovinSDKKey);
        max->SetUserId("USER_ID");
        max->SetIsAgeRestrictedUser(f.isChildDirected);
        max->SetDoNotSell(f.isChildDirected);
        max->InitializeSdk();
    });
}

void AdmobOpenAds::onMaxInitialised() {
    // Dropping the subscription makes this a one-time step: a repeated event would start the loads
    // again.
    maxInitialised_ = {};
    Vantrel& f = facade();
    if (!f.areIntertitialsAdmob && f.adCalls.loadMaxInterstitials) f.adCalls.loadMaxInterstitials();
    if (!f.areRewardedAdmob && f.adCalls.loadMaxRewardedVideos) f.adCalls.loadMaxRewardedVideos();
    if (f.isTestModeEnabled)
        if (auto max = snipwell::outsideServices().appLovinMax) max->ShowMediationDebugger();
    log("Max SDK Initted.");
}

// Without the service this returns without calling onLoadFailed, so the base hears of no failure.
void AdmobOpenAds::LoadOpenAds() {
    auto gma = snipwell::outsideServices().googleMobileAds;
    if (!gma) return;
    adRequest = snipwell::gma::AdRequest{};
    engine::ComponentRef<AdmobOpenAds> self(this);
    gma->LoadAppOpenAd(
        facade().AdmobOpenAdID, *adRequest,
        [self](std::shared_ptr<snipwell::gma::AppOpenAd> ad, std::optional<snipwell::gma::LoadAdError> error) {
            AdmobOpenAds* me = self.get();
            if (!me) return;
            // A missing ad counts as a failure even when no error came with it; the text "no ad"
            // then stands in for the message.
            if (error || !ad) {
                me->onLoadFailed(error ? error->GetMessage() : std::string("no ad"));
                return;
            }
            me->world().console().info("Admob App open ad loaded with response : " + ad->GetResponseInfo());
            // The ad is stored and its events attached before onLoaded, so whatever the base does
            // there finds an ad ready to show.
            me->appOpenAd = ad;
            me->attachEvents(*ad);
            me->onLoaded();
        });
}

// Needs both a held ad and a load less than 4 hours old: 3.9 hours passes, exactly 4.0 does not.
// Without an ad the age does not matter.
bool AdmobOpenAds::IsOpenAdAvailable() {
    const double hours = hoursSinceLoad();
    log("IsOpenAdAvailable Values: " + realText(hours) + (appOpenAd ? "OpenAd is not Null." : "OpenAd is Null."));
    return appOpenAd != nullptr && hours < 4.0;
}

void AdmobOpenAds::showOpenAdInternal() {
    Vantrel& f = facade();
    // Logged ahead of the readiness test, so a show that finds no ready ad still counts as a
    // request.
    FirebaseManager::Instance().logAdmobData(Status::AdRequest, Formats::OpenAd, f.Placeholder_OpenAd, nullptr);
    if (!appOpenAd || !appOpenAd->CanShowAd()) {
        log("App open ad is not ready yet.");
        return;
    }
    // The background comes up only once the ad can show, and before Show, so a refused show leaves
    // it untouched.
    if (engine::GameObject* bg = f.OpenAdBG.get()) bg->setActive(true);
    appOpenAd->Show();
}

void AdmobOpenAds::attachEvents(snipwell::gma::AppOpenAd& ad) {
    // Only the current ad's connections are kept; those of the ad before it go first.
    adEvents_.clear();
    engine::ComponentRef<AdmobOpenAds> self(this);
    adEvents_.push_back(ad.OnAdFullScreenContentOpened.subscribe([self] {
        AdmobOpenAds* me = self.get();
        if (!me) return;
        me->onDisplayed();
        Vantrel& f = me->facade();
        FirebaseManager::Instance().logAdmobData(Status::AdImpression, Formats::OpenAd, f.Placeholder_OpenAd, nullptr);
        Vantrel_ByteBrew::Instance().trackOpenAd("DefaultAdmobOpenAdID", "Admob");
    }));
    adEvents_.push_back(ad.OnAdFullScreenContentClosed.subscribe([self] {
        AdmobOpenAds* me = self.get();
        if (!me) return;
        me->onClosed();
        // Released after onClosed, so the ad is still held while the base handles the close. From
        // here IsOpenAdAvailable answers false until another load succeeds.
        me->appOpenAd = nullptr;
    }));
    adEvents_.push_back(ad.OnAdFullScreenContentFailed.subscribe([self](const snipwell::gma::AdError& e) {
        if (AdmobOpenAds* me = self.get()) me->onFailedToPresent(e.GetMessage());
    }));
    adEvents_.push_back(ad.OnAdPaid.subscribe([self](const snipwell::gma::AdValue& value) {
        AdmobOpenAds* me = self.get();
        if (!me) return;
        me->log("openAdPaid " + realText(admobRevenue(value.Value)) + " " + value.CurrencyCode);
        // The trackers receive the value as the SDK gave it; only the log line above uses the
        // figure from admobRevenue.
        Vantrel_Adjust::Instance().trackAdmobRevenue(value);
        Vantrel_AppsFlyer::Instance().trackAdmobRevenue(value);
        // Logged only while the session number is 1 or lower; from session 2 on the event is left
        // out.
        if (FirebaseManager::Instance().SDKsessionNumber <= 1) me->facade().logEvent("D0_OpenAd_Imp");
        FirebaseManager::Instance().logAdmobData(Status::AdPaid, Formats::OpenAd, me->facade().Placeholder_OpenAd,
                                                 &value);
    }));
    adEvents_.push_back(ad.OnAdClicked.subscribe([self] {
        AdmobOpenAds* me = self.get();
        if (!me) return;
        FirebaseManager::Instance().logAdmobData(Status::AdClick, Formats::OpenAd, me->facade().Placeholder_OpenAd,
                                                 nullptr);
        me->world().console().info("App open ad was clicked.");
    }));
    adEvents_.push_back(ad.OnAdImpressionRecorded.subscribe([self] {
        if (AdmobOpenAds* me = self.get()) me->world().console().info("App open ad recorded an impression.");
    }));
}

}  // namespace vantrel
