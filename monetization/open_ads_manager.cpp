/*
 * Holds the app-open logic that does not depend on the network: the splash wait, the decision to
 * load or show, and the state around a displayed ad. Network handlers and focus changes mostly
 * just raise flags, and update() carries them out on a later pass, calling the virtual load and
 * show methods of the network's class. The splash scene is left by whichever comes first, an
 * answer about the ad or the time limit. Last-shown time and banner state live on the facade.
 */
#include "monetization/open_ads_manager.h"

#include "engine/app/app_services.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "monetization/firebase_manager.h"
#include "monetization/log_text.h"
#include "monetization/vantrel.h"

namespace vantrel {

namespace {
constexpr double kResumeGapSeconds = 30.0;  // fixed: not the interstitial gap
constexpr float kShowDelay = 0.2f;
}  // namespace

Vantrel& OpenAdsManager::facade() const {
    // The managers sit on the facade's object tree; the facade outlives them.
    return *Vantrel::Instance(world());
}

void OpenAdsManager::log(const std::string& msg) const {
    facade().log(msg);
}

OpenAdsManager::UtcTime OpenAdsManager::utcNow() const {
    return UtcTime{std::chrono::milliseconds(world().app().utcMilliseconds())};
}

bool OpenAdsManager::onSplash() const {
    const Vantrel& f = facade();
    return f.currentActiveSceneName == f.SplashSceneName;
}

// Fractional hours from the app's UTC clock: 5,400,000 ms after the load gives 1.5.
double OpenAdsManager::hoursSinceLoad() const {
    return std::chrono::duration<double, std::ratio<3600>>(utcNow() - loadTime).count();
}

// Each flag is cleared before its action, so a flag raised again by that action is kept for the
// next frame. Example: showOpenAds() finding no ad sets flg_LoadOpenAd after the load step has
// passed, so the load goes out one frame later.
void OpenAdsManager::update() {
    if (OpenAdDismissed) {
        OpenAdDismissed = false;
        if (engine::GameObject* bg = facade().OpenAdBG.get()) bg->setActive(false);
    }
    if (CallFromFirebase_StartOpenAdFuntionality) {
        CallFromFirebase_StartOpenAdFuntionality = false;
        // The time limit starts before the network does, so the splash scene ends even if
        // initialisation never answers.
        startSceneWait();
        InternalOpeanAdOnStartup();
    }
    if (flg_LoadOpenAd) {
        flg_LoadOpenAd = false;
        LoadOpenAds();
    }
    if (flg_showOpenAd) {
        flg_showOpenAd = false;
        showOpenAds();
    }
    if (flg_stopSceneWait) {
        flg_stopSceneWait = false;
        // A wait left running could load the menu a second time. The handle is already none if the
        // wait ran out by itself.
        if (!sceneWait.isNone()) {
            stopRoutine(sceneWait);
            sceneWait = {};
        }
        world().scenes().loadScene(facade().MainMenuSceneName);
    }
}

void OpenAdsManager::startSceneWait() {
    sceneWait = startRoutine(MaxWaitToSwitchScenes());
}

engine::Routine OpenAdsManager::MaxWaitToSwitchScenes() {
    const float seconds = facade().maxWaitToShowOpenAd;
    co_await engine::wait::seconds(seconds);
    // The routine is about to end, so its handle is dropped first and update() won't try to stop a
    // finished routine.
    sceneWait = {};
    // Something else may have left the splash scene during the wait; loading the menu then would
    // throw the player out of the current scene.
    if (onSplash()) {
        log("Scene Switched after Waiting for Ad. " + realText(seconds) + "S");
        world().scenes().loadScene(facade().MainMenuSceneName);
    }
}

// When open ads are switched off or the session number is too low, there is no ad to wait for, so
// the splash scene is left at once. Otherwise, if no ad is ready, a load is requested and the
// caller's marker is set to recognise its answer.
void OpenAdsManager::decideStartup(bool& startupMarker) {
    Vantrel& f = facade();
    if (!f.EnableOpenAds) {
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
        // This show is given up, not queued; the load only prepares an ad for a later request.
        flg_LoadOpenAd = true;
        log("Open Ad is not Available at the moment.");
    }
}

engine::Routine OpenAdsManager::showOpenAdInternalAfter(float delay) {
    co_await engine::wait::realSeconds(delay);
    showOpenAdInternal();
}

// The gap must be more than 30 seconds: 30.0 fails, 30.5 passes if ads are not paused and the
// session number allows them.
bool OpenAdsManager::shouldShowOpenAdOnAppStateChanged() {
    Vantrel& f = facade();
    const double since = std::chrono::duration<double>(utcNow() - f.lastAdShownTime).count();
    log(std::string("Pause OpenAds Value is:") + flagText(f.isOpenAdsPaused()) +
        " & LastAdShow Time: " + realText(since));
    return since > kResumeGapSeconds && !f.isOpenAdsPaused() &&
           FirebaseManager::Instance().shouldShowOpenAdsBasedOnSessionNo();
}

void OpenAdsManager::checkForOpenAdsOnStateChanged(bool focus) {
    Vantrel& f = facade();
    // The order of the tests keeps the gate, which writes a log line, from running on loss of
    // focus or when repeated open ads are off.
    if (focus && f.ShowMultipleOpenAds && shouldShowOpenAdOnAppStateChanged() && !f.AdShowingAtTheMoment) {
        flg_showOpenAd = true;
        f.Placeholder_OpenAd = "OnResume";
        log("Showing OpenAd on State Changed.");
        return;
    }
    // Asked again only for the log, since the condition above may have stopped before reaching it.
    const bool gate = shouldShowOpenAdOnAppStateChanged();
    log(std::string("Cannot Show Open Ads on State Changed.") + flagText(f.ShowMultipleOpenAds) + " : " +
        flagText(gate) + " : " + flagText(!f.AdShowingAtTheMoment));
}

// On the splash scene a failed load ends the wait, so the player doesn't sit through the rest of
// the time limit.
void OpenAdsManager::onLoadFailed(const std::string& message) {
    log("Failed to load the open ad. (reason: {0}) " + message);
    if (onSplash()) flg_stopSceneWait = true;
}

// Every load restarts the four-hour age, but only the first one on the splash scene shows itself.
// Both flags are handled in the same update(), the show before the scene change. A load elsewhere
// just stays ready.
void OpenAdsManager::onLoaded() {
    loadTime = utcNow();
    if (onSplash() && !openAdIsShownOnceOnStart) {
        flg_stopSceneWait = true;
        openAdIsShownOnceOnStart = true;
        flg_showOpenAd = true;
    }
}

void OpenAdsManager::onDisplayed() {
    Vantrel& f = facade();
    if (f.bannerBeingShown) {
        // Noted before the hide, because hiding clears bannerBeingShown (see
        // MaxBanners::hideBanner) and bringBannersBack() needs to know what was up.
        f.OpenAdCheck_BannerBeingShown = true;
        if (f.adCalls.hideBanner) f.adCalls.hideBanner();
    }
    if (f.BigbannerBeingShown) {
        f.OpenAdCheck_BigBannerBeingShown = true;
        if (f.adCalls.hideBigBanner) f.adCalls.hideBigBanner();
    }
    isShowingOpenAd = true;
    log("Displayed app open ad");
}

// Dates the last ad adTimerInter seconds back. With 40, the resume check sees 40 seconds and its
// 30-second gap is over; with 20, it still needs more than 10 further seconds.
void OpenAdsManager::movePastAdTimer() {
    Vantrel& f = facade();
    f.lastAdShownTime = utcNow() - std::chrono::seconds(f.adTimerInter);
}

// Returns whether this was the start-up ad. That one does not start a new gap before the next ad,
// while any other close restarts it from now. The next ad is requested a second later, only if
// repeated open ads are on.
bool OpenAdsManager::onClosed() {
    Vantrel& f = facade();
    log("Closed app open ad");
    isShowingOpenAd = false;
    const bool startup = flg_temp;
    if (flg_temp) {
        flg_temp = false;
        movePastAdTimer();
    } else {
        f.lastAdShownTime = utcNow();
    }
    bringBannersBack();
    OpenAdDismissed = true;
    if (f.ShowMultipleOpenAds) invoke(&OpenAdsManager::delayLoadCall, 1.0f);
    return startup;
}

// No ad was seen, so lastAdShownTime stays as it was. OpenAdDismissed is still needed, because the
// background was switched on before the show call.
void OpenAdsManager::onFailedToPresent(const std::string& message) {
    log("Failed to present the ad (reason: {0}) " + message);
    bringBannersBack();
    if (onSplash()) flg_stopSceneWait = true;
    OpenAdDismissed = true;
}

// Restores only what onDisplayed() took down, and clears each mark first so that one open ad
// brings a banner back once.
void OpenAdsManager::bringBannersBack() {
    Vantrel& f = facade();
    if (f.OpenAdCheck_BannerBeingShown) {
        f.OpenAdCheck_BannerBeingShown = false;
        if (f.adCalls.showBanner) f.adCalls.showBanner(f.Placeholder_Banner, f._collapseableBanner, f._adaptiveBanner);
    }
    if (f.OpenAdCheck_BigBannerBeingShown) {
        f.OpenAdCheck_BigBannerBeingShown = false;
        if (f.adCalls.showBigBanner) f.adCalls.showBigBanner(f.Placeholder_BigBanner);
    }
}

}  // namespace vantrel
