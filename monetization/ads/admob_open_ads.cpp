/*
 * Loads and shows app-open ads from Google Mobile Ads and, at start-up, brings up the ad networks.
 * Start-up goes through startAdmob() to onAdmobInitialised(), which loads the AdMob formats and
 * goes on to MAX when interstitials or rewarded videos are not AdMob's. An ad passes from
 * LoadOpenAds() through attachEvents() to showOpenAdInternal(); appOpenAd is set by a successful
 * load and emptied by the close. SDK callbacks go through handoff_ before they touch members.
 */
#include "monetization/ads/admob_open_ads.h"

#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "monetization/analytics/firebase_manager.h"
#include "monetization/analytics/vantrel_adjust.h"
#include "monetization/analytics/vantrel_apps_flyer.h"
#include "monetization/analytics/vantrel_bytebrew.h"
#include "monetization/core/log_text.h"
#include "services/applovinmax/applovin_max.h"
#include "services/googlemobileads/google_mobile_ads.h"
#include "services/outside_services.h"

namespace vantrel {

using Formats = FirebaseManager::AdFormats;
using Status = FirebaseManager::AdStatus;

void AdmobOpenAds::InternalOpeanAdOnStartup() {
    startAdmob();
}

void AdmobOpenAds::onAdmobInitialised() {
    if (!admobInitialised()) return;
    // Set before the loads below, so it is in force when their ads raise events. A missing service
    // skips just this call, and the start-up goes on.
    if (auto gma = snipwell::outsideServices().googleMobileAds) gma->SetRaiseAdEventsOnMainThread(true);
    decideStartup(flg_temp);
    log("Admob SDK Initted.");
    loadAdmobFormats();
    const VantrelSettings& s = facade().settings();
    // MAX is left out only when both formats are AdMob's: with interstitials on AdMob and rewarded
    // videos on MAX the test fails and startMax() runs.
    if (s.areIntertitialsAdmob && s.areRewardedAdmob) {
        log("Inters & RV from Admob.");
        return;
    }
    log("Inters or Rewarded are Max, Initing Max.");
    startMax(false, true);
}

void AdmobOpenAds::onMaxInitialised() {
    if (!maxInitialised()) return;
    loadMaxFormats();
    log("Max SDK Initted.");
}

void AdmobOpenAds::LoadOpenAds() {
    auto gma = snipwell::outsideServices().googleMobileAds;
    if (!gma) return;
    adRequest = snipwell::gma::AdRequest{};
    // Captured by value, so the SDK callback reaches the handoff without going through this;
    // members are touched only inside run().
    const MainThreadHandoff h = handoff_;
    gma->LoadAppOpenAd(
        facade().settings().AdmobOpenAdID, *adRequest,
        [this, h](std::shared_ptr<snipwell::gma::AppOpenAd> ad, std::optional<snipwell::gma::LoadAdError> error) {
            h.run([this, ad, error] {
                if (error || !ad) {
                    onLoadFailed(error ? error->GetMessage() : std::string("no ad"));
                    return;
                }
                world().console().info("Admob App open ad loaded with response : " + ad->GetResponseInfo());
                appOpenAd = ad;
                // The ad is stored and its events relayed before onLoaded(), so whatever that call
                // sets off finds both in place.
                attachEvents(*ad);
                onLoaded();
            });
        });
}

bool AdmobOpenAds::IsOpenAdAvailable() {
    const double hours = hoursSinceLoad();
    log("IsOpenAdAvailable Values: " + realText(hours) + (appOpenAd ? "OpenAd is not Null." : "OpenAd is Null."));
    // A held ad expires at four hours: 3.9 passes, 4.0 does not. CanShowAd() is not asked here but
    // at the show.
    return appOpenAd != nullptr && hours < 4.0;
}

void AdmobOpenAds::showOpenAdInternal() {
    LayerHost& f = facade();
    // Request reports of AdMob ads carry no placement, the app-open ad's included.
    FirebaseManager::Instance().logAdmobData(Status::AdRequest, Formats::OpenAd, "", nullptr);
    if (!appOpenAd || !appOpenAd->CanShowAd()) {
        log("App open ad is not ready yet.");
        return;
    }
    // Switched on only once the ad is known to be showable, so a refused show leaves the
    // background as it was.
    if (engine::GameObject* bg = f.settings().OpenAdBG.get()) bg->setActive(true);
    appOpenAd->Show();
}

void AdmobOpenAds::attachEvents(snipwell::gma::AppOpenAd& ad) {
    // Drops the handlers of the ad held before, so that only one ad's events are listened to.
    adEvents_.clear();
    adEvents_.push_back(handoff_.relay(ad.OnAdFullScreenContentOpened, [this] {
        onDisplayed();
        FirebaseManager::Instance().logAdmobData(Status::AdImpression, Formats::OpenAd,
                                                 facade().state().Placeholder_OpenAd, nullptr);
        Vantrel_ByteBrew::Instance().trackOpenAd("DefaultAdmobOpenAdID", "Admob");
    }));
    adEvents_.push_back(handoff_.relay(ad.OnAdFullScreenContentClosed, [this] {
        onClosed();
        // Emptied after onClosed(), which still finds the ad held; from here IsOpenAdAvailable()
        // is false until another load succeeds.
        appOpenAd = nullptr;
    }));
    adEvents_.push_back(handoff_.relay(ad.OnAdFullScreenContentFailed,
                                       [this](const snipwell::gma::AdError& e) { onFailedToPresent(e.GetMessage()); }));
    adEvents_.push_back(handoff_.relay(ad.OnAdPaid, [this](const snipwell::gma::AdValue& value) {
        log("openAdPaid " + realText(admobRevenue(value.Value)) + " " + value.CurrencyCode);
        Vantrel_Adjust::Instance().trackAdmobRevenue(value);
        Vantrel_AppsFlyer::Instance().trackAdmobRevenue(value);
        if (FirebaseManager::Instance().SDKsessionNumber <= 1) facade().logEvent("D0_OpenAd_Imp");
        FirebaseManager::Instance().logAdmobData(Status::AdPaid, Formats::OpenAd, facade().state().Placeholder_OpenAd,
                                                 &value);
    }));
    adEvents_.push_back(handoff_.relay(ad.OnAdClicked, [this] {
        FirebaseManager::Instance().logAdmobData(Status::AdClick, Formats::OpenAd, facade().state().Placeholder_OpenAd,
                                                 nullptr);
        world().console().info("App open ad was clicked.");
    }));
    adEvents_.push_back(handoff_.relay(ad.OnAdImpressionRecorded,
                                       [this] { world().console().info("App open ad recorded an impression."); }));
}

}  // namespace vantrel
