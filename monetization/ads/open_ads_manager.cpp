/*
 * Runs the life of an app-open ad mostly through flags: event handlers and remote configuration
 * set them, and update() acts on them in a fixed order. At launch it starts the networks and a
 * timed wait on the splash, which ends in the main menu when an ad loads, a load fails, ads are
 * not allowed or time runs out. A show goes from showOpenAds through a short delay to the
 * network's manager; the display, close or failure comes back here to hide or restore banners and,
 * on a close, to set the ad timer.
 */
#include "monetization/ads/open_ads_manager.h"

#include "engine/base/app_services.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "monetization/analytics/firebase_manager.h"
#include "monetization/core/log_text.h"
#include "services/applovinmax/applovin_max.h"
#include "services/googlemobileads/google_mobile_ads.h"
#include "services/outside_services.h"

namespace vantrel {

namespace {
constexpr double kResumeGapSeconds = 30.0;  // fixed: not the interstitial gap
constexpr float kShowDelay = 0.2f;
}  // namespace

LayerHost& OpenAdsManager::facade() const {
    // Needs a layer host in the world, as the result is not tested here.
    return *LayerHost::of(world());
}

void OpenAdsManager::log(const std::string& msg) const {
    facade().log(msg);
}

OpenAdsManager::UtcTime OpenAdsManager::utcNow() const {
    return facade().utcNow();
}

bool OpenAdsManager::onSplash() const {
    LayerHost& f = facade();
    return f.state().currentActiveSceneName == f.settings().SplashSceneName;
}

double OpenAdsManager::hoursSinceLoad() const {
    // The 3600 ratio gives hours with fractions: 5400 seconds count as 1.5.
    return std::chrono::duration<double, std::ratio<3600>>(utcNow() - loadTime).count();
}

void OpenAdsManager::awake() {
    // Only a starting point, so that hoursSinceLoad does not measure from the clock's epoch; it
    // does not mean an ad is loaded.
    loadTime = utcNow();
    handoff_ = MainThreadHandoff(*this);
}

void OpenAdsManager::onDestroy() {
    // The handlers capture this, so they must be disconnected before the object is gone.
    adEvents_.clear();
    maxInitialised_ = {};
}

bool OpenAdsManager::admobInitialised() {
    LayerHost& f = facade();
    // Only the call that wins the claim sets the flag; a repeated report gets false and its caller
    // stops.
    if (!f.launch().claim(LaunchStep::AdmobInitialised)) return false;
    f.state().AdmobSDKInitialized = true;
    return true;
}

void OpenAdsManager::loadAdmobFormats() {
    LayerHost& f = facade();
    const VantrelSettings& s = f.settings();
    FormatCalls& calls = f.formatCalls();
    // A format whose call is not set is skipped.
    if (s.areIntertitialsAdmob && calls.loadAdmobInterstitials) calls.loadAdmobInterstitials();
    if (s.areRewardedAdmob && calls.loadAdmobRewardedVideos) calls.loadAdmobRewardedVideos();
    if (s.isRVInterAdmob && calls.loadAdmobRVInter) calls.loadAdmobRVInter();
}

bool OpenAdsManager::maxInitialised() {
    maxInitialised_ = {};
    return facade().launch().claim(LaunchStep::MaxInitialised);
}

void OpenAdsManager::loadMaxFormats() {
    LayerHost& f = facade();
    const VantrelSettings& s = f.settings();
    FormatCalls& calls = f.formatCalls();
    // The reverse of the tests in loadAdmobFormats, so interstitials and rewarded videos each load
    // on one network, not both. isRVInterAdmob has no counterpart here.
    if (!s.areIntertitialsAdmob && calls.loadMaxInterstitials) calls.loadMaxInterstitials();
    if (!s.areRewardedAdmob && calls.loadMaxRewardedVideos) calls.loadMaxRewardedVideos();
    if (s.isTestModeEnabled)
        if (auto max = snipwell::outsideServices().appLovinMax) max->ShowMediationDebugger();
}

void OpenAdsManager::startMax(bool hasUserConsent, bool doNotSell) {
    auto max = snipwell::outsideServices().appLovinMax;
    if (!max) {
        log("AppLovin MAX is not available. Cannot Init.");
        return;
    }
    const VantrelSettings& s = facade().settings();
    // Subscribed before InitializeSdk so that the report cannot be missed. The key and the user
    // settings below also have to be in place before that call.
    maxInitialised_ = handoff_.relay(max->OnSdkInitializedEvent,
                                     [this](const snipwell::max::SdkConfiguration&) { onMaxInitialised(); });
    max->SetSdkKey(s.ApplovinSDKKey);
    if (hasUserConsent) max->SetHasUserConsent(true);
    max->SetUserId("USER_ID");
    max->SetIsAgeRestrictedUser(s.isChildDirected);
    if (doNotSell) max->SetDoNotSell(s.isChildDirected);
    max->InitializeSdk();
}

void OpenAdsManager::startAdmob() {
    auto gma = snipwell::outsideServices().googleMobileAds;
    if (!gma) {
        log("Google Mobile Ads is not available. Cannot Init.");
        return;
    }
    // The callback holds its own copy, so a report on an SDK thread does not have to read handoff_
    // through this.
    const MainThreadHandoff h = handoff_;
    gma->Initialize([this, h](const snipwell::gma::InitializationStatus&) { h.run([this] { onAdmobInitialised(); }); });
}

void OpenAdsManager::update() {
    if (OpenAdDismissed) {
        OpenAdDismissed = false;
        if (engine::GameObject* bg = facade().settings().OpenAdBG.get()) bg->setActive(false);
    }
    if (CallFromFirebase_StartOpenAdFuntionality) {
        CallFromFirebase_StartOpenAdFuntionality = false;
        // A second request from remote configuration fails the claim and starts neither another
        // scene wait nor the networks again.
        if (facade().launch().claim(LaunchStep::NetworksStarted)) {
            // The wait starts first, so the splash has its time limit even if the network start
            // gives up at once.
            startSceneWait();
            InternalOpeanAdOnStartup();
        }
    }
    if (flg_LoadOpenAd) {
        flg_LoadOpenAd = false;
        LoadOpenAds();
    }
    // If no ad is available, showOpenAds sets flg_LoadOpenAd after its check above has passed, so
    // that load goes out in the next update.
    if (flg_showOpenAd) {
        flg_showOpenAd = false;
        showOpenAds();
    }
    if (flg_stopSceneWait) {
        flg_stopSceneWait = false;
        // Stopped before the scene is loaded, so that the timer cannot ask for the main menu as
        // well. The handle is already empty if the wait has run out.
        if (!sceneWait.isNone()) {
            stopRoutine(sceneWait);
            sceneWait = {};
        }
        world().scenes().loadScene(facade().settings().MainMenuSceneName);
    }
}

void OpenAdsManager::startSceneWait() {
    sceneWait = startRoutine(MaxWaitToSwitchScenes());
}

engine::Routine OpenAdsManager::MaxWaitToSwitchScenes() {
    const float seconds = facade().settings().maxWaitToShowOpenAd;
    co_await engine::wait::seconds(seconds);
    // Cleared so that a later flg_stopSceneWait finds no finished routine to stop.
    sceneWait = {};
    if (onSplash()) {
        log("Scene Switched after Waiting for Ad. " + realText(seconds) + "S");
        world().scenes().loadScene(facade().settings().MainMenuSceneName);
    }
}

// When ads are switched off or the session number is too low, the splash is left without waiting
// for the time limit. When ads are allowed but none is available, a load is requested and the
// caller's marker set, and the load's answer then ends the wait.
void OpenAdsManager::decideStartup(bool& startupMarker) {
    LayerHost& f = facade();
    if (!f.settings().EnableOpenAds) {
        if (onSplash()) {
            flg_stopSceneWait = true;
            log("Open Ads are disabled. Cannot Show.");
        }
    } else if (!FirebaseManager::Instance().shouldShowOpenAdsBasedOnSessionNo()) {
        log("Session Number does not allow OpenAds yet. Cannot Show.");
        if (onSplash()) flg_stopSceneWait = true;
    } else if (!IsOpenAdAvailable()) {
        flg_LoadOpenAd = true;
        startupMarker = true;
        log("Call sent to load OpenAds.");
    }
}

void OpenAdsManager::showOpenAds() {
    if (IsOpenAdAvailable()) {
        log("Open Ad Show call Started.");
        if (isShowingOpenAd) {
            log("Open Ad Not Available, Already Showing. Returning.");
            return;
        }
        startRoutine(showOpenAdInternalAfter(kShowDelay));
    } else {
        // The show itself is not retried: the request ends here, and the load serves a later one.
        flg_LoadOpenAd = true;
        log("Open Ad is not Available at the moment.");
    }
}

engine::Routine OpenAdsManager::showOpenAdInternalAfter(float delay) {
    // Counted in real seconds, unlike the splash wait, which uses the engine's ordinary seconds.
    co_await engine::wait::realSeconds(delay);
    showOpenAdInternal();
}

bool OpenAdsManager::shouldShowOpenAdOnAppStateChanged() {
    LayerHost& f = facade();
    const double since = std::chrono::duration<double>(utcNow() - f.state().lastAdShownTime).count();
    log(std::string("Pause OpenAds Value is:") + flagText(f.isOpenAdsPaused()) +
        " & LastAdShow Time: " + realText(since));
    // The gap must be more than 30 seconds: 30.0 fails, 30.5 passes. After a start-up ad with
    // adTimerInter at 40, the count begins at 40, so this part passes at once.
    return since > kResumeGapSeconds && !f.isOpenAdsPaused() &&
           FirebaseManager::Instance().shouldShowOpenAdsBasedOnSessionNo();
}

void OpenAdsManager::checkForOpenAdsOnStateChanged(bool focus) {
    LayerHost& f = facade();
    if (focus && f.settings().ShowMultipleOpenAds && shouldShowOpenAdOnAppStateChanged() &&
        !f.state().AdShowingAtTheMoment) {
        // Only requests the show; update() makes it, and showOpenAds still checks that an ad is
        // available.
        flg_showOpenAd = true;
        f.state().Placeholder_OpenAd = "OnResume";
        log("Showing OpenAd on State Changed.");
        return;
    }
    // Asked again just for the log text; the decision has already been made above.
    const bool gate = shouldShowOpenAdOnAppStateChanged();
    log(std::string("Cannot Show Open Ads on State Changed.") + flagText(f.settings().ShowMultipleOpenAds) + " : " +
        flagText(gate) + " : " + flagText(!f.state().AdShowingAtTheMoment));
}

void OpenAdsManager::onLoadFailed(const std::string& message) {
    log("Failed to load the open ad. (reason: {0}) " + message);
    // No ad is coming, so the splash need not wait out its limit.
    if (onSplash()) flg_stopSceneWait = true;
}

void OpenAdsManager::onLoaded() {
    loadTime = utcNow();
    // Both flags are taken in one update: showOpenAds starts its 0.2 second delay, then the main
    // menu is loaded, so the ad is shown after the scene change was requested. The once-flag keeps
    // a second load on the splash from repeating this.
    if (onSplash() && !openAdIsShownOnceOnStart) {
        flg_stopSceneWait = true;
        openAdIsShownOnceOnStart = true;
        flg_showOpenAd = true;
    }
}

void OpenAdsManager::onDisplayed() {
    LayerHost& f = facade();
    if (f.state().bannerBeingShown) {
        // A mark of its own, set before the hide, lets bringBannersBack know what was on screen
        // whatever the hide does to bannerBeingShown.
        f.state().OpenAdCheck_BannerBeingShown = true;
        if (f.formatCalls().hideBanner) f.formatCalls().hideBanner();
    }
    if (f.state().BigbannerBeingShown) {
        f.state().OpenAdCheck_BigBannerBeingShown = true;
        if (f.formatCalls().hideBigBanner) f.formatCalls().hideBigBanner();
    }
    isShowingOpenAd = true;
    log("Displayed app open ad");
}

void OpenAdsManager::movePastAdTimer() {
    LayerHost& f = facade();
    // Dates the last show back by the interval: at 12:00:00 with adTimerInter at 40 it becomes
    // 11:59:20, so a wait of that length counts as over.
    f.state().lastAdShownTime = utcNow() - std::chrono::seconds(f.settings().adTimerInter);
}

bool OpenAdsManager::onClosed() {
    LayerHost& f = facade();
    log("Closed app open ad");
    isShowingOpenAd = false;
    const bool startup = flg_temp;
    // A start-up ad does not hold back the ads after it; any other close starts the timer from
    // now.
    if (flg_temp) {
        flg_temp = false;
        movePastAdTimer();
    } else {
        f.state().lastAdShownTime = utcNow();
    }
    bringBannersBack();
    OpenAdDismissed = true;
    // The next ad is requested a second after the close, and only if more than one may be shown.
    if (f.settings().ShowMultipleOpenAds) invoke(&OpenAdsManager::delayLoadCall, 1.0f);
    return startup;
}

void OpenAdsManager::onFailedToPresent(const std::string& message) {
    log("Failed to present the ad (reason: {0}) " + message);
    // If the ad failed before it was displayed, no banner was marked by onDisplayed and this
    // restores nothing.
    bringBannersBack();
    if (onSplash()) flg_stopSceneWait = true;
    OpenAdDismissed = true;
}

void OpenAdsManager::bringBannersBack() {
    LayerHost& f = facade();
    if (f.state().OpenAdCheck_BannerBeingShown) {
        // Cleared before the show call, so one hide is answered by one show at most. The banner
        // returns with the placement and options kept in the layer state.
        f.state().OpenAdCheck_BannerBeingShown = false;
        if (f.formatCalls().showBanner)
            f.formatCalls().showBanner(f.state().Placeholder_Banner, f.state()._collapseableBanner,
                                       f.state()._adaptiveBanner);
    }
    if (f.state().OpenAdCheck_BigBannerBeingShown) {
        f.state().OpenAdCheck_BigBannerBeingShown = false;
        if (f.formatCalls().showBigBanner) f.formatCalls().showBigBanner(f.state().Placeholder_BigBanner);
    }
}

}  // namespace vantrel
