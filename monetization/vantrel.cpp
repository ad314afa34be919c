/*
 * Implements the facade's registration, logging, interstitial time gap and app-open ad pause, and
 * passes analytics calls on to FirebaseManager. One facade is kept in _Instance: awake registers
 * it, or Instance finds it in the world before that, and its object then survives scene loads. The
 * pieces below reach it through a finder installed during static initialisation. The ad pause is a
 * flag plus a timed routine: pausing sets the flag at once, while enabling starts a wait that
 * clears it.
 */
#include "monetization/vantrel.h"

#include "engine/base/app_services.h"
#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "monetization/core/log_text.h"

namespace vantrel {

namespace {
constexpr float kOpenAdPauseGrace = 15.0f;  // covers the focus change that follows a return

// The pieces below the facade find it through LayerHost; installed before any scene is loaded.
const bool finderInstalled = [] {
    // With a world the lookup may search it and adopt what it finds; with null it returns just the
    // facade already kept, which may be none.
    LayerHost::installFinder([](const engine::World* world) -> LayerHost* {
        return world ? Vantrel::Instance(*world) : Vantrel::Instance();
    });
    // The value itself carries no meaning; it gives the constant an initialiser, and running that
    // initialiser is what installs the finder.
    return true;
}();
}  // namespace

// Ties each name string to a member. Scene values and by-name calls depend on these strings, so
// odd spellings such as "enabelRVInterAds" or "ApplovoinInterestitialUnitID" must stay as they are
// unless the scene data changes with them.
void Vantrel::bind(engine::TypeBuilder<Vantrel>& t) {
    t.field("SplashSceneName", &Vantrel::SplashSceneName);
    t.field("MainMenuSceneName", &Vantrel::MainMenuSceneName);
    t.field("GetValuesFromFirebase", &Vantrel::GetValuesFromFirebase);
    t.field("EnableLogs", &Vantrel::EnableLogs);
    t.field("DoubleBannerAds", &Vantrel::DoubleBannerAds);
    t.field("EnableOpenAds", &Vantrel::EnableOpenAds);
    t.field("EnableNoInternetCheck", &Vantrel::EnableNoInternetCheck);
    t.field("Placeholder_Banner", &Vantrel::Placeholder_Banner);
    t.field("Placeholder_BigBanner", &Vantrel::Placeholder_BigBanner);
    t.field("Placeholder_RVInter", &Vantrel::Placeholder_RVInter);
    t.field("Placeholder_Inter", &Vantrel::Placeholder_Inter);
    t.field("Placeholder_RV", &Vantrel::Placeholder_RV);
    t.field("Placeholder_OpenAd", &Vantrel::Placeholder_OpenAd);
    t.field("EnableBannerOnInit", &Vantrel::EnableBannerOnInit);
    t.field("_collapseableBanner", &Vantrel::_collapseableBanner);
    t.field("_adaptiveBanner", &Vantrel::_adaptiveBanner);
    t.field("isChildDirected", &Vantrel::isChildDirected);
    t.field("AdmobOpenAdID", &Vantrel::AdmobOpenAdID);
    t.field("AdmobBannerID", &Vantrel::AdmobBannerID);
    t.field("AdmobBigBannerID", &Vantrel::AdmobBigBannerID);
    t.field("AdmobInterID", &Vantrel::AdmobInterID);
    t.field("AdmobRVideoID", &Vantrel::AdmobRVideoID);
    t.field("AdmobRVInterID", &Vantrel::AdmobRVInterID);
    t.field("ApplovinSDKKey", &Vantrel::ApplovinSDKKey);
    t.field("ApplovinOpenAdID", &Vantrel::ApplovinOpenAdID);
    t.field("ApplovinBannerUnitID", &Vantrel::ApplovinBannerUnitID);
    t.field("ApplovinBigBannerUnitID", &Vantrel::ApplovinBigBannerUnitID);
    t.field("ApplovoinInterestitialUnitID", &Vantrel::ApplovoinInterestitialUnitID);
    t.field("ApplovoinRewardedVideoUnitID", &Vantrel::ApplovoinRewardedVideoUnitID);
    t.field("areIntertitialsAdmob", &Vantrel::areIntertitialsAdmob);
    t.field("areRewardedAdmob", &Vantrel::areRewardedAdmob);
    t.field("isBannerClicked", &Vantrel::isBannerClicked);
    t.field("OpenAdBG", &Vantrel::OpenAdBG);
    t.field("RateUsDialog", &Vantrel::RateUsDialog);
    t.field("NoInternetDialog", &Vantrel::NoInternetDialog);
    t.field("AdShowingAtTheMoment", &Vantrel::AdShowingAtTheMoment);
    t.field("EnableQualityControl", &Vantrel::EnableQualityControl);
    t.field("currentActiveSceneName", &Vantrel::currentActiveSceneName);
    t.field("adTimerInter", &Vantrel::adTimerInter);
    t.field("enableFirebaseLogs", &Vantrel::enableFirebaseLogs);
    t.field("AdsSDKInitialized", &Vantrel::AdsSDKInitialized);
    t.field("UserReviewLevelNo", &Vantrel::UserReviewLevelNo);
    t.field("isBannerAdmob", &Vantrel::isBannerAdmob);
    t.field("isBannerAdaptive", &Vantrel::isBannerAdaptive);
    t.field("isBannerCollapseable", &Vantrel::isBannerCollapseable);
    t.field("bannerCalledBeforeInit", &Vantrel::bannerCalledBeforeInit);
    t.field("isRVInterAdmob", &Vantrel::isRVInterAdmob);
    t.field("bannerHideCallSent", &Vantrel::bannerHideCallSent);
    t.field("bigBannerHideCallSent", &Vantrel::bigBannerHideCallSent);
    t.field("bannerBeingShown", &Vantrel::bannerBeingShown);
    t.field("BigbannerBeingShown", &Vantrel::BigbannerBeingShown);
    t.field("isOpenAdsAdmob", &Vantrel::isOpenAdsAdmob);
    t.field("ShowMultipleOpenAds", &Vantrel::ShowMultipleOpenAds);
    t.field("maxWaitToShowOpenAd", &Vantrel::maxWaitToShowOpenAd);
    t.field("isTestModeEnabled", &Vantrel::isTestModeEnabled);
    t.field("OpenAdCheck_BannerBeingShown", &Vantrel::OpenAdCheck_BannerBeingShown);
    t.field("OpenAdCheck_BigBannerBeingShown", &Vantrel::OpenAdCheck_BigBannerBeingShown);
    t.field("EnableForceUpdate", &Vantrel::EnableForceUpdate);
    t.field("SDKInitCallSent", &Vantrel::SDKInitCallSent);
    t.field("AdmobSDKInitialized", &Vantrel::AdmobSDKInitialized);
    t.field("RVInterObj", &Vantrel::RVInterObj);
    t.method("pauseOpenAdsTemporarily", &Vantrel::pauseOpenAdsTemporarily);
    t.method("enableOpenAdsWhichWereTemporarilyPaused", &Vantrel::enableOpenAdsWhichWereTemporarilyPaused);
    t.method("enabelRVInterAds", &Vantrel::enabelRVInterAds);
    t.method("initVantrelOnStartUp", &Vantrel::initVantrelOnStartUp);
    t.method("StartFirebaseInitializations", &Vantrel::StartFirebaseInitializations);
    t.method("openReviewDialogByGoogle", &Vantrel::openReviewDialogByGoogle);
}

// ---- singleton ----

void Vantrel::adopt(Vantrel* facade) {
    // Instance passes the search result straight in, so null is an ordinary case here and leaves
    // the registration empty.
    if (!facade) return;
    _Instance = facade;
    // Keeps the whole game object, not just this component, so the facade outlives the scene it
    // was placed in.
    facade->world().keepAlive(facade->gameObject());
}

Vantrel* Vantrel::Instance(const engine::World& world) {
    // The search runs only while no facade is kept. A failed search is not remembered, so the next
    // call searches again.
    if (!_Instance) adopt(world.findComponent<Vantrel>());
    return _Instance.get();
}

void Vantrel::awake() {
    (void)finderInstalled;
    // canShowInterBecauseOfTimeCheck measures from this moment until lastAdShownTime is set anew:
    // with adTimerInter at 30, an interstitial is refused for the first 30 s.
    lastAdShownTime = utcNow();
    // The handoff and the format calls belong to this object and are filled in whether or not it
    // becomes the registered facade.
    handoff_ = MainThreadHandoff(*this);
    adCalls = formatManagerCalls();
    // A second facade made while one is registered is left alone: neither destroyed nor adopted.
    if (!_Instance) adopt(this);
}

void Vantrel::onDestroy() {
    // The comparison matters when a second facade exists: destroying that one must not clear the
    // registration of the kept one.
    if (_Instance.get() == this) _Instance = nullptr;
}

// ---- logging ----

void Vantrel::log(const std::string& msg) {
    // The flag is read at each call, so a remote value that switches EnableLogs takes effect from
    // the next message. The notice that logs are disabled uses up logOnce and does not return if
    // logging is turned on and off again.
    if (EnableLogs) {
        world().console().info("Vantrel: " + msg);
    } else if (logOnce) {
        logOnce = false;
        world().console().info("Vantrel: All Logs are Disabled");
    }
}

// Both pointers may be null, in which case nothing is logged; the exception is only read during
// the call.
void Vantrel::LogException(const std::exception* e, const std::string* msg) {
    if (msg) log("Exception Helper Message: " + *msg);
    if (e) log(std::string("Exception: ") + e->what());
}

// ---- the interstitial time gap ----

UtcTime Vantrel::utcNow() const {
    // The engine's clock gives UTC as a count of milliseconds, wrapped here in a typed time point
    // so that differences convert to seconds without manual factors.
    return UtcTime{std::chrono::milliseconds(world().app().utcMilliseconds())};
}

bool Vantrel::canShowInterBecauseOfTimeCheck() {
    // Taken as a double to keep fractions of a second: 29,500 ms becomes 29.5.
    const double elapsed = std::chrono::duration<double>(utcNow() - lastAdShownTime).count();
    log("LastAdShow Time: " + realText(elapsed) + "/" + std::to_string(adTimerInter));
    // Strictly greater: with a gap of 30, exactly 30.0 s is refused and 30.1 s passes. If the
    // clock was set back, elapsed is negative and the answer stays false even for a gap of 0.
    return elapsed > static_cast<double>(adTimerInter);
}

// ---- the temporary pause of app-open ads ----

void Vantrel::pauseOpenAdsTemporarily() {
    // Sets the flag and no timer, so the pause has no end of its own; it lasts until a wait
    // started by enableOpenAdsWhichWereTemporarilyPaused runs out.
    pauseOpenAds = true;
    log("Temporary OpenAds Paused Enabled");
}

void Vantrel::enableOpenAdsWhichWereTemporarilyPaused() {
    log("Call sent to Enable Temporary OpenAds Paused");
    // Stops a wait still running so that the latest call decides: calls at 0 s and 10 s lift the
    // pause at 25 s. Without the stop, the first wait would lift it at 15 s.
    if (!reEnableWait.isNone()) {
        stopRoutine(reEnableWait);
        reEnableWait = {};
    }
    reEnableWait = startRoutine(pauseOpenAdTemp());
}

engine::Routine Vantrel::pauseOpenAdTemp() {
    co_await engine::wait::seconds(kOpenAdPauseGrace);
    pauseOpenAds = false;
    // Forgets the finished routine, so the next enable call sees no wait and does not try to stop
    // one that has ended.
    reEnableWait = {};
    log("Temporary OpenAds Paused Disabled");
}

void Vantrel::enabelRVInterAds() {
    if (engine::GameObject* o = RVInterObj.get())
        o->setActive(true);
    else
        log("RVInterObj is not set; rewarded interstitials stay off");
}

// ---- analytics, forwarded ----

void Vantrel::logEvent(const std::string& eventName) {
    FirebaseManager::Instance().logEvent(eventName);
}

void Vantrel::logEventWithStringValueParameter(const std::string& eventName, const std::string* parameterName,
                                               const std::string& parameterValue) {
    // The name pointer goes through as it came, null included; what a missing name means is left
    // to FirebaseManager.
    FirebaseManager::Instance().logEventWithStringValueParameter(eventName, parameterName, parameterValue);
}

void Vantrel::logEventWithIntValueParameter(const std::string& eventName, const std::string* parameterName,
                                            int parameterValue) {
    FirebaseManager::Instance().logEventWithIntValueParameter(eventName, parameterName, parameterValue);
}

void Vantrel::logLevelProgression(FirebaseManager::LevelStatus status, FirebaseManager::LevelType type, int LevelNumber,
                                  FirebaseManager::LevelFailReason reason) {
    FirebaseManager::Instance().logLevelProgression(status, type, LevelNumber, reason);
}

void Vantrel::resetOnFirstFrame() {
    // The two base classes share a method name, so each call is qualified. Settings go first, and
    // SplashSceneName is therefore read after their reset when it is passed to the state.
    VantrelSettings::resetOnFirstFrame();
    AdRuntimeState::resetOnFirstFrame(SplashSceneName, utcNow());
}

}  // namespace vantrel
