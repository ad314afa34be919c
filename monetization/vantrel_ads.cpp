// The facade's ad operations: gates, then the format manager of the chosen network.

#include <algorithm>

#include "engine/base/app_services.h"
#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "monetization/ads/admob_banners.h"
#include "monetization/ads/admob_rv_inter.h"
#include "monetization/ads/interestitials_manager.h"
#include "monetization/ads/max_banners.h"
#include "monetization/ads/rv_manager.h"
#include "monetization/vantrel.h"
#include "services/outside_services.h"
#include "services/reachability/reachability.h"

namespace vantrel {

namespace {
constexpr const char* kNotInitialisedLine = "!!!!SDK is not Initialized. Make sure you have called init funtion.!!!";
}

// Logs the message, then asks the app to quit. Callers return right after this call, so no format
// manager is reached even if the quit does not take effect at once.
void Vantrel::notInitialisedStop() {
    log(kNotInitialisedLine);
    // The run ends on this line: it is written even with the layer's logs switched off.
    if (!EnableLogs) world().console().error(std::string("Vantrel: ") + kNotInitialisedLine);
    world().app().quitWithStatus(kNotInitialisedExitStatus);
}

// A gate with side effects rather than a plain query: a failed check records an event and may open
// the dialog. The result means "go on with the request", so it is also true without a connection
// when EnableNoInternetCheck is off.
bool Vantrel::isInternetAvailable() {
    log("Checking Network Aavailability.");
    // The outside reachability service has the say when one is set; the engine's own reading is
    // used just when that pointer is empty.
    const auto& reachability = snipwell::outsideServices().reachability;
    const bool reachable = reachability
                               ? reachability->isReachable()
                               : world().app().internetReachability() != engine::InternetReachability::NotReachable;
    if (reachable) {
        log("Network Aavailable.");
        return true;
    }
    // Recorded for each failed check, before the switch is read, so requests that go on without a
    // connection are counted too.
    logEvent("NoInternetConnection");
    log("There is No Network Connection.");
    if (EnableNoInternetCheck) {
        if (engine::GameObject* dialog = NoInternetDialog.get()) {
            // Up already but showing nothing (a retry found a connection, hid its layout and left
            // the dialog itself up): opened afresh, so that the player sees it again.
            const auto& parts = dialog->children();
            // none_of is true for an empty list, so the emptiness test is needed to keep a dialog
            // without children from being closed and reopened on each check.
            if (dialog->activeSelf() && !parts.empty() &&
                std::none_of(parts.begin(), parts.end(), [](const auto& part) { return part->activeSelf(); }))
                dialog->setActive(false);
            dialog->setActive(true);
        } else
            log("NoInternetDialog is not set");
        return false;
    }
    log("The No Internet dialog is disabled: ad requests go on without a connection.");
    return true;
}

void Vantrel::ShowBanner(const std::string& BannerAdPlaceholderName, snipwell::gma::AdSize AdmobAdsize,
                         snipwell::gma::AdPosition AdmobAdPosition, snipwell::max::BannerPosition bannerPosition,
                         bool collapsableBanner, bool adaptiveBanner) {
    // The name and both flags are stored before the connection gate, so they hold the latest
    // request even when it is refused. initAdsSDKs passes the stored name on when it shows a
    // banner itself.
    Placeholder_Banner = BannerAdPlaceholderName;
    _collapseableBanner = collapsableBanner;
    _adaptiveBanner = adaptiveBanner;
    if (!isInternetAvailable()) return;
    if (isBannerAdmob) {
        if (AdmobBanners* m = AdmobBanners::Instance(world()))
            m->ShowBanner(AdmobAdsize, AdmobAdPosition, collapsableBanner, _adaptiveBanner);
        else
            log("AdmobBanners is missing");
    } else if (MaxBanners* m = MaxBanners::Instance(world())) {
        // The MAX path takes no collapsible flag; collapsableBanner reaches just the AdMob
        // manager.
        m->ShowBanner(bannerPosition, _adaptiveBanner);
    } else {
        log("MaxBanners is missing");
    }
}

// Unlike ShowBanner, this gate tests initialisation and not the connection: a call before
// initVantrel ends the run, and being offline does not stop the request here.
void Vantrel::showBigBanner(const std::string& BannerAdPlaceholderName, snipwell::gma::AdPosition AdmobAdPosition,
                            snipwell::max::AdViewPosition bannerPosition) {
    Placeholder_BigBanner = BannerAdPlaceholderName;
    if (!AdsSDKInitialized) return notInitialisedStop();
    if (isBannerAdmob) {
        if (AdmobBanners* m = AdmobBanners::Instance(world())) m->showBigBanner(AdmobAdPosition);
    } else if (MaxBanners* m = MaxBanners::Instance(world())) {
        m->showBigBanner(bannerPosition);
    }
}

// Hiding passes no gate, so it works offline and before initialisation. The network is chosen by
// isBannerAdmob at the moment of the call: if the switch changed between show and hide, the hide
// would go to the other network's manager.
void Vantrel::hideBanner() {
    if (isBannerAdmob) {
        if (AdmobBanners* m = AdmobBanners::Instance(world())) m->hideBanner();
    } else if (MaxBanners* m = MaxBanners::Instance(world())) {
        m->hideBanner();
    }
}

void Vantrel::hideBigBanner() {
    if (isBannerAdmob) {
        if (AdmobBanners* m = AdmobBanners::Instance(world())) m->hideBigBanner();
    } else if (MaxBanners* m = MaxBanners::Instance(world())) {
        m->hideBigBanner();
    }
}

// Returns false when a gate refuses or the manager is missing, and interAdClosed is then dropped
// without being called. A caller that continues the game from the callback must therefore also
// handle false. Otherwise the result is the manager's own.
bool Vantrel::ShowInterestitial(const std::string& placeHolderName, AdCallback interAdClosed) {
    Placeholder_Inter = placeHolderName;
    // The connection is tested before initialisation. With the no-internet check on, an early call
    // made offline returns false and does not end the run.
    if (!isInternetAvailable()) return false;
    if (!AdsSDKInitialized) {
        notInitialisedStop();
        return false;
    }
    InterestitialsManager* m = InterestitialsManager::Instance(world());
    if (!m) {
        log("InterestitialsManager is missing");
        return false;
    }
    return m->ShowInterestitial(std::move(interAdClosed));
}

// Shared by the rewarded formats. Once SDKInitCallSent is set, the connection alone decides.
// Before that the answer is false, and the run is ended as well if AdsSDKInitialized is still
// unset.
bool Vantrel::passesRewardedGates() {
    if (SDKInitCallSent) return isInternetAvailable();
    if (!AdsSDKInitialized) notInitialisedStop();
    return false;
}

void Vantrel::showRVInter(const std::string& placeHolderName, AdCallback rewardedAdCompleted,
                          AdCallback rewardedFailedCallback) {
    Placeholder_RVInter = placeHolderName;
    if (!passesRewardedGates()) return;
    if (isRVInterAdmob) {
        if (AdmobRVInter* m = AdmobRVInter::Instance(world()))
            m->showAdmobRVInter(placeHolderName, std::move(rewardedAdCompleted), std::move(rewardedFailedCallback));
        else
            log("AdmobRVInter is missing");
        return;
    }
    // With the AdMob format switched off, the request becomes an ordinary rewarded video. The
    // gates then run a second time, and Placeholder_RV takes the same name as Placeholder_RVInter.
    showRewardedVideoAds(placeHolderName, std::move(rewardedAdCompleted), std::move(rewardedFailedCallback));
}

void Vantrel::showRewardedVideoAds(const std::string& placeHolderName, AdCallback rewardedAdCompleted,
                                   AdCallback rewardedFailedCallback) {
    // The explicit nullptr selects the four-argument overload; without it this function would call
    // itself. Its bool is dropped, so callers of this form do not learn that a gate refused.
    showRewardedVideoAds(placeHolderName, std::move(rewardedAdCompleted), std::move(rewardedFailedCallback), nullptr);
}

// False means the request stopped at a gate, at a missing manager or in the manager itself. In the
// first two cases none of the three callbacks is called.
bool Vantrel::showRewardedVideoAds(const std::string& placeHolderName, AdCallback rewardedAdCompleted,
                                   AdCallback rewardedFailedCallback, AdCallback endedWithoutReward) {
    Placeholder_RV = placeHolderName;
    if (!passesRewardedGates()) return false;
    RVManager* m = RVManager::Instance(world());
    if (!m) {
        log("RVManager is missing");
        return false;
    }
    return m->showRewardedVideoAds(std::move(rewardedAdCompleted), std::move(rewardedFailedCallback),
                                   std::move(endedWithoutReward));
}

// The availability queries pass no gates, so polling them neither opens the no-internet dialog nor
// ends the run. A missing manager simply counts as no ad.
bool Vantrel::isRewardedVideoAvailable() {
    RVManager* m = RVManager::Instance(world());
    return m && m->isRewardedVideoAdAvailable();
}

bool Vantrel::isInterestitialAvailable() {
    InterestitialsManager* m = InterestitialsManager::Instance(world());
    return m && m->isInterestitialReadyToShow();
}

bool Vantrel::isRewardedInterestitialAvailble() {
    AdmobRVInter* m = AdmobRVInter::Instance(world());
    return m && m->isRewardedIntertitialAvailable();
}

int64_t Vantrel::getRemoteLong(const std::string& key, int64_t DefaultValue) {
    return FirebaseManager::Instance().getRemoteLong(key, DefaultValue);
}

bool Vantrel::getRemoteValuebool(const std::string& key, bool DefaultValue) {
    return FirebaseManager::Instance().getRemoteValuebool(key, DefaultValue);
}

double Vantrel::getValueDouble(const std::string& key, double DefaultValue) {
    return FirebaseManager::Instance().getValueDouble(key, DefaultValue);
}

std::string Vantrel::getValueString(const std::string& key, const std::string& DefaultValue) {
    return FirebaseManager::Instance().getValueString(key, DefaultValue);
}

int Vantrel::getSessionNumber() const {
    return FirebaseManager::Instance().SDKsessionNumber;
}

}  // namespace vantrel
