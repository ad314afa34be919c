#pragma once
// The one component through which the game reaches advertising, analytics and remote
// configuration, and the only header of the layer the screens include. It holds the layer's
// settings (scene and remote values) and its runtime state as two parts of itself, and hands the
// pieces below it what they use through LayerHost. It sits in the start-up scene and survives
// every later scene load.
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
#include "monetization/analytics/firebase_manager.h"
#include "monetization/core/ad_runtime_state.h"
#include "monetization/core/format_calls.h"
#include "monetization/core/layer_host.h"
#include "monetization/core/main_thread_handoff.h"
#include "monetization/core/vantrel_settings.h"
#include "monetization/review/app_update_flow.h"
#include "monetization/startup/launch_steps.h"
#include "services/applovinmax/max_types.h"
#include "services/googlemobileads/gma_types.h"
#include "services/googlemobileads/user_messaging_platform.h"

namespace engine {
struct SceneInfo;
template <class T>
class TypeBuilder;
class World;
}  // namespace engine

namespace vantrel {

class Vantrel : public engine::Component, public VantrelSettings, public AdRuntimeState, public LayerHost {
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

    /// "Vantrel: " + msg while EnableLogs is on; otherwise "Vantrel: All Logs are Disabled", once
    /// per run.
    void log(const std::string& msg) override;
    /// Logs the helper message, then the exception's text; either may be absent.
    void LogException(const std::exception* e, const std::string* msg);

    /// More than adTimerInter seconds of UTC time have passed since lastAdShownTime.
    bool canShowInterBecauseOfTimeCheck() override;
    /// The current UTC time of the device services (injectable, may be set back).
    UtcTime utcNow() const override;

    void pauseOpenAdsTemporarily() override;
    /// Lifts the pause 15 s of game time after the last call (each call restarts the wait).
    void enableOpenAdsWhichWereTemporarilyPaused() override;
    engine::Routine pauseOpenAdTemp();
    bool isOpenAdsPaused() const override { return pauseOpenAds; }

    void enabelRVInterAds() override;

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
    /// The same request, for a caller that must also hear of an ad closed (or failed on screen)
    /// before its reward, which runs neither callback: `endedWithoutReward` then runs once, on the
    /// main thread. False when no ad was handed to a network (a gate dropped the request, or no
    /// ad was ready: then the failed callback has run).
    bool showRewardedVideoAds(const std::string& placeHolderName, AdCallback rewardedAdCompleted,
                              AdCallback rewardedFailedCallback, AdCallback endedWithoutReward);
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
    void logEvent(const std::string& eventName) override;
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

    void startCheckingForAnUpdate() { appUpdate.startCheckingForAnUpdate(*this, *this); }

    // ---- what the pieces below get (LayerHost) ----
    engine::World& hostWorld() override { return world(); }
    VantrelSettings& settings() override { return *this; }
    AdRuntimeState& state() override { return *this; }
    const MainThreadHandoff& handoff() const override { return handoff_; }
    LaunchSteps& launch() override { return launch_; }
    FormatCalls& formatCalls() override { return adCalls; }
    /// Sends the layer's own report that had to wait for analytics ("SDKInfo").
    void onAnalyticsReady() override;

    /// The format managers' operations the start-up calls (filled in when the facade is made).
    FormatCalls adCalls;
    /// The banner positions initVantrel stored.
    snipwell::gma::AdPosition admobBannerPosition = snipwell::gma::AdPosition::Top;
    snipwell::max::BannerPosition maxBannerPosition = snipwell::max::BannerPosition::TopCenter;
    /// The store's flexible update, checked at initialisation when enabled.
    AppUpdateFlow appUpdate;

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

    /// The calls of the format managers found in this facade's world and of its own banner and
    /// connection operations (vantrel_format_calls.cpp).
    FormatCalls formatManagerCalls();
    /// "SDKInfo" with the layer's version, once per launch, when analytics can take it.
    void reportSdkInfo();

    MainThreadHandoff handoff_;
    LaunchSteps launch_;
    bool sdkInfoDue = false;

    // Ads (vantrel_ads.cpp).
    /// The rewarded operations' gates; false when the request must go no further.
    bool passesRewardedGates();
    /// Logs why, then ends the run with a failure status; saved progress stays as it is.
    void notInitialisedStop();
    bool firstFrameRan = false;
    engine::Connection sceneLoadedHook;
};

}  // namespace vantrel
