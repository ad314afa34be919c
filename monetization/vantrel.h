#pragma once
// The one component through which the game reaches advertising, analytics and remote
// configuration. It is also the layer's settings holder and shared state: the ad managers, the
// Firebase wrapper and the review code read its switches, unit ids and placement names and write
// its flags directly. It sits in the start-up scene and survives every later scene load.
//
// Unit ids and the SDK key are scene values; the code holds none of them.

#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_singleton.h"
#include "engine/core/signal.h"
#include "monetization/firebase_manager.h"
#include "monetization/startup_ad_calls.h"
#include "services/applovinmax/max_types.h"
#include "services/googlemobileads/gma_types.h"
#include "services/googlemobileads/user_messaging_platform.h"
#include "services/playupdate/app_update_manager.h"

namespace engine {
struct SceneInfo;
template <class T>
class TypeBuilder;
class World;
}  // namespace engine

namespace vantrel {

using UtcTime = std::chrono::system_clock::time_point;

class Vantrel : public engine::Component {
public:
    /// Every non-private field below is a scene field under its own name. Methods by name:
    /// pauseOpenAdsTemporarily, enableOpenAdsWhichWereTemporarilyPaused, enabelRVInterAds,
    /// initVantrelOnStartUp, StartFirebaseInitializations, openReviewDialogByGoogle.
    static void bind(engine::TypeBuilder<Vantrel>& t);

    /// The facade of the loaded scenes: the kept one, else the one found (and kept alive from then
    /// on), else null.
    static Vantrel* Instance(const engine::World& world);
    /// The kept facade without a search (null before one registered).
    static Vantrel* Instance() { return _Instance.get(); }

    std::string SplashSceneName;
    std::string MainMenuSceneName;
    bool GetValuesFromFirebase = false;
    bool EnableLogs = false;
    bool DoubleBannerAds = false;
    bool EnableOpenAds = true;
    bool EnableNoInternetCheck = false;
    std::string Placeholder_Banner = "default";
    std::string Placeholder_BigBanner = "default";
    std::string Placeholder_RVInter = "default";
    std::string Placeholder_Inter = "default";
    std::string Placeholder_RV = "default";
    std::string Placeholder_OpenAd = "default";
    bool EnableBannerOnInit = false;
    bool _collapseableBanner = false;
    bool _adaptiveBanner = false;
    bool isChildDirected = false;
    std::string AdmobOpenAdID;
    std::string AdmobBannerID;
    std::string AdmobBigBannerID;
    std::string AdmobInterID;
    std::string AdmobRVideoID;
    std::string AdmobRVInterID;
    std::string ApplovinSDKKey;
    std::string ApplovinOpenAdID;
    std::string ApplovinBannerUnitID;
    std::string ApplovinBigBannerUnitID;
    std::string ApplovoinInterestitialUnitID;
    std::string ApplovoinRewardedVideoUnitID;
    bool areIntertitialsAdmob = false;
    bool areRewardedAdmob = false;
    bool isBannerClicked = false;
    engine::ObjectRef OpenAdBG;
    engine::ObjectRef RateUsDialog;
    engine::ObjectRef NoInternetDialog;
    bool AdShowingAtTheMoment = false;
    bool EnableQualityControl = false;
    std::string currentActiveSceneName;
    /// UTC; the interstitial time gap counts from here.
    UtcTime lastAdShownTime{};
    int adTimerInter = 30;
    bool enableFirebaseLogs = true;
    bool AdsSDKInitialized = false;
    int UserReviewLevelNo = 3;
    bool isBannerAdmob = false;
    bool isBannerAdaptive = true;
    bool isBannerCollapseable = false;
    bool bannerCalledBeforeInit = false;
    bool isRVInterAdmob = false;
    bool bannerHideCallSent = false;
    bool bigBannerHideCallSent = false;
    bool bannerBeingShown = false;
    bool BigbannerBeingShown = false;
    bool isOpenAdsAdmob = false;
    bool ShowMultipleOpenAds = true;
    float maxWaitToShowOpenAd = 10.0f;
    bool isTestModeEnabled = false;
    bool OpenAdCheck_BannerBeingShown = false;
    bool OpenAdCheck_BigBannerBeingShown = false;
    bool EnableForceUpdate = true;
    bool SDKInitCallSent = false;
    bool AdmobSDKInitialized = false;
    engine::ObjectRef RVInterObj;

    /// "Vantrel: " + msg while EnableLogs is on; otherwise "Vantrel: All Logs are Disabled", once
    /// per run.
    void log(const std::string& msg);
    /// Logs the helper message, then the exception's text; either may be absent.
    void LogException(const std::exception* e, const std::string* msg);

    /// More than adTimerInter seconds of UTC time have passed since lastAdShownTime.
    bool canShowInterBecauseOfTimeCheck();
    /// The current UTC time of the device services (injectable, may be set back).
    UtcTime utcNow() const;

    void pauseOpenAdsTemporarily();
    /// Lifts the pause 15 s of game time after the last call (each call restarts the wait).
    void enableOpenAdsWhichWereTemporarilyPaused();
    engine::Routine pauseOpenAdTemp();
    bool isOpenAdsPaused() const { return pauseOpenAds; }

    void enabelRVInterAds();

    // ==== Ads: the public operations the game shows and hides ads with (vantrel_ads.cpp) ====
    // Each checks its gates, then forwards to the format manager of the network chosen by the
    // switches above. An ad asked for before initVantrel ends the run (kNotInitialisedExitStatus).

    using AdCallback = std::function<void()>;
    static constexpr int kNotInitialisedExitStatus = 3;

    /// Forwards even before initialisation (the MAX manager remembers the request).
    void ShowBanner(const std::string& BannerAdPlaceholderName, snipwell::gma::AdSize AdmobAdsize,
                    snipwell::gma::AdPosition AdmobAdPosition, snipwell::max::BannerPosition bannerPosition,
                    bool collapsableBanner, bool adaptiveBanner);
    void showBigBanner(const std::string& BannerAdPlaceholderName, snipwell::gma::AdPosition AdmobAdPosition,
                       snipwell::max::AdViewPosition bannerPosition);
    void hideBanner();
    void hideBigBanner();
    bool canShowDoubleBanners() const { return DoubleBannerAds; }
    /// True when the ad was handed to the network; `interAdClosed` runs at its close.
    bool ShowInterestitial(const std::string& placeHolderName, AdCallback interAdClosed);
    /// AdMob's rewarded interstitial when isRVInterAdmob, else a rewarded video.
    void showRVInter(const std::string& placeHolderName, AdCallback rewardedAdCompleted,
                     AdCallback rewardedFailedCallback);
    void showRewardedVideoAds(const std::string& placeHolderName, AdCallback rewardedAdCompleted,
                              AdCallback rewardedFailedCallback);
    bool isRewardedVideoAvailable();
    bool isInterestitialAvailable();
    bool isRewardedInterestitialAvailble();
    /// False only when there is no connection and the no-internet dialog was opened.
    bool isInternetAvailable();
    int64_t getRemoteLong(const std::string& key, int64_t DefaultValue);
    bool getRemoteValuebool(const std::string& key, bool DefaultValue);
    double getValueDouble(const std::string& key, double DefaultValue);
    std::string getValueString(const std::string& key, const std::string& DefaultValue);
    int getSessionNumber() const;

    // ==== end of Ads ====

    // The game's analytics, forwarded unchanged to FirebaseManager (no gate of their own).
    void logEvent(const std::string& eventName);
    void logEventWithStringValueParameter(const std::string& eventName, const std::string* parameterName,
                                          const std::string& parameterValue);
    void logEventWithIntValueParameter(const std::string& eventName, const std::string* parameterName,
                                       int parameterValue);
    void logLevelProgression(FirebaseManager::LevelStatus status, FirebaseManager::LevelType type, int LevelNumber,
                             FirebaseManager::LevelFailReason reason);

    /// The first-frame values of the settings table; the start-up sequence runs after it.
    void resetOnFirstFrame();

    /// The version of the layer, logged and reported at initialisation.
    const std::string& version() const { return sdkVersion; }

    // ---- start-up: first frame, consent, scene hook, focus, review and update ----
    /// The first-frame handler; runs once, from start() or from initVantrel if that comes first.
    void runFirstFrame();
    bool firstFrameDone() const { return firstFrameRan; }
    void startConsenting();
    void OnConsentInfoUpdated(const std::optional<snipwell::ump::FormError>& error);
    void OnConsentFormDismissed(const std::optional<snipwell::ump::FormError>& error);
    void StartFirebaseInitializations() { StartFirebaseInitialization = true; }
    void OnSceneLoaded(const engine::SceneInfo& scene);
    /// isDefaultBannerAdaptive is not used.
    void initVantrel(snipwell::gma::AdPosition AdmobBannerPosition, snipwell::max::BannerPosition bannerPosition,
                     bool isDefaultBannerAdaptive);
    void initAdsSDKs();
    /// The start-up scene's call, by name "initVantrelOnStartUp": AdMob banners at the top, MAX
    /// banners top-centre.
    void initVantrelOnStartUp() {
        initVantrel(snipwell::gma::AdPosition::Top, snipwell::max::BannerPosition::TopCenter, true);
    }
    void setSDKInitCallback(std::function<void()> _sdkInitCallBack) {
        SDKInitSuccessCallback = std::move(_sdkInitCallBack);
    }
    bool isSDKInitialized() const { return AdsSDKInitialized; }
    void setFirebaseRemoteFuntionsForGameLogic(
        std::function<void(std::map<std::string, FirebaseManager::RemoteDefault>&)> _customRemoteValuesFuntion,
        std::function<void()> PullGameLogicRemoteFuntion);
    void onApplicationFocus(bool focus) override;
    bool isFirebaseStartRequested() const { return StartFirebaseInitialization; }

    void setUserReviewValue(int value);
    int getUserReviewValue();
    bool ShowRateUsDialog(int currentGameLevel);
    void openReviewDialogByGoogle() { flg_openGoogleReviewDialog = true; }

    void startCheckingForAnUpdate();
    engine::Routine CheckForUpdate();
    engine::Routine StartFlexibleUpdate();
    engine::Routine CompleteFlexibleUpdate();

    /// The format managers' operations the start-up calls (filled in when the facade is made).
    StartupAdCalls adCalls;
    /// The banner positions initVantrel stored.
    snipwell::gma::AdPosition admobBannerPosition = snipwell::gma::AdPosition::Top;
    snipwell::max::BannerPosition maxBannerPosition = snipwell::max::BannerPosition::TopCenter;
    std::shared_ptr<snipwell::play::AppUpdateManager> appUpdateManager;
    engine::RoutineHandle updateCheck{};
    std::optional<snipwell::play::AppUpdateInfo> appUpdateInfoResult;
    snipwell::play::AppUpdateOptions appUpdateOptions;
    /// The store operations the update routines wait for (held so they outlive the waits).
    snipwell::play::PlayOperationPtr<snipwell::play::AppUpdateInfo, snipwell::play::AppUpdateErrorCode> updateInfoOp;
    std::shared_ptr<snipwell::play::AppUpdateRequest> updateRequest;
    snipwell::play::PlayOperationPtr<snipwell::play::VoidResult, snipwell::play::AppUpdateErrorCode> completeOp;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

private:
    /// Registers this facade when none is, and keeps its object across scene loads.
    static void adopt(Vantrel* facade);

    static inline engine::SceneSingleton<Vantrel> _Instance;

    std::string sdkVersion = "Vantrel_2_6";
    bool logOnce = true;
    std::function<void()> SDKInitSuccessCallback;
    bool StartFirebaseInitialization = false;
    bool runOnce = false;
    bool flg_openGoogleReviewDialog = false;
    UtcTime AppWentToBackGroundTime{};
    bool pauseOpenAds = false;
    engine::RoutineHandle reEnableWait{};

    // Ads (vantrel_ads.cpp).
    /// The rewarded operations' gates; false when the request must go no further.
    bool passesRewardedGates();
    /// Logs why, then ends the run with a failure status; saved progress stays as it is.
    void notInitialisedStop();
    bool firstFrameRan = false;
    engine::Connection sceneLoadedHook;
};

}  // namespace vantrel
