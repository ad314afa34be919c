// FirebaseManager's start-up: the session count, the dependency check, the in-app defaults, the
// fetch and activation, and the remote values handed to their owners in one step. Every step's
// answer comes through the facade's hand-off to the main thread and is taken once per launch.

#include <string>

#include "engine/base/console.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/world.h"
#include "monetization/ads/admob_open_ads.h"
#include "monetization/ads/max_open_ads.h"
#include "monetization/analytics/firebase_manager.h"
#include "monetization/analytics/vantrel_apps_flyer.h"
#include "monetization/analytics/vantrel_bytebrew.h"
#include "monetization/core/layer_host.h"
#include "monetization/core/log_text.h"
#include "monetization/remote/remote_values_reader.h"
#include "monetization/review/google_play_review_manager.h"
#include "services/firebase/firebase_app.h"
#include "services/firebase/remote_config.h"
#include "services/outside_services.h"

namespace vantrel {

namespace {
// Within 12 hours of the last successful fetch, Remote Config answers from its cache, so a switch
// changed on the server can reach a device that much later.
constexpr std::chrono::hours kFetchCacheExpiration{12};

// Null when the service is absent, so each step of the chain tests it again before use. The
// pointer is borrowed from the services and not kept between steps.
snipwell::firebase::FirebaseRemoteConfig* remote() {
    return snipwell::outsideServices().remoteConfig.get();
}

/// The manager that isOpenAdsAdmob selects starts the networks on its next frame.
void setOpenAdStartFlag(LayerHost& f) {
    // Reads the setting at the moment of the call: after a fetch this must follow applyRemote,
    // while on the failure path it takes the choice already in the settings. If the chosen manager
    // is missing, the other one does not step in.
    const bool admob = f.settings().isOpenAdsAdmob;
    OpenAdsManager* m = nullptr;
    if (admob)
        m = AdmobOpenAds::Instance(f.hostWorld());
    else
        m = MaxOpenAds::Instance(f.hostWorld());
    if (m)
        m->CallFromFirebase_StartOpenAdFuntionality = true;
    else
        f.log(std::string(admob ? "AdmobOpenAds" : "MaxOpenAds") +
              " is not in the scene; the ad networks are not started.");
}

void checkInternet(LayerHost& f) {
    if (f.formatCalls().isInternetAvailable) f.formatCalls().isInternetAvailable();
}

snipwell::firebase::Defaults toServiceDefaults(const std::map<std::string, FirebaseManager::RemoteDefault>& d) {
    snipwell::firebase::Defaults out;
    for (const auto& [key, value] : d) {
        // Booleans pass as they are and the rest must be int, widened for the service: 5 becomes a
        // 64-bit 5. std::get throws on another alternative, so a further type in RemoteDefault
        // needs its own branch here.
        if (const bool* b = std::get_if<bool>(&value))
            out[key] = *b;
        else
            out[key] = static_cast<int64_t>(std::get<int>(value));
    }
    return out;
}
}  // namespace

// Both functions have to be set before the step that uses them: the first runs just before the
// defaults are sent, the second in FetchComplete. As those steps are taken once, a function set
// later misses them for this launch. A new call replaces the earlier pair.
void FirebaseManager::setFirebaseRemoteValuesGameLogicFN(
    std::function<void(std::map<std::string, RemoteDefault>&)> _customRemoteValuesFuntion,
    std::function<void()> GameLogicRemoteValuesFuntion) {
    customRemoteValuesFuntion = std::move(_customRemoteValuesFuntion);
    setGameLogicRemoteValuesFuntion = std::move(GameLogicRemoteValuesFuntion);
}

void FirebaseManager::callFirebaseCustomDefaults() {
    if (!customRemoteValuesFuntion) {
        log("Firebase Default Set Values Funtion is Null, is this intentional?");
        return;
    }
    // The map is passed by reference, so the game can add keys or overwrite the built-in ones.
    customRemoteValuesFuntion(defaults);
    log("Custom Default Values Set.");
}

void FirebaseManager::InitializeFirebase() {
    LayerHost* host = LayerHost::current();
    // Claimed before the session number is updated, so a second call in the same launch does not
    // count another session. Without a host the number is still updated, but no check is started.
    if (host && !host->launch().claim(LaunchStep::FirebaseStart)) return;
    updateSessionNumber();
    if (!host) return;
    const MainThreadHandoff h = host->handoff();
    // Captures the hand-off and no `this`; the manager is looked up again through Instance() when
    // the answer is handled on the main thread.
    auto onChecked = [h](snipwell::firebase::DependencyStatus status) {
        h.run([status] { Instance().onDependenciesChecked(status); });
    };
    auto app = snipwell::outsideServices().firebaseApp;
    if (!app) {
        // Answered later like a real check, so nothing depends on which came first this frame.
        host->hostWorld().mainThreadQueue()->post(
            [onChecked] { onChecked(snipwell::firebase::DependencyStatus::UnavailableOther); });
        return;
    }
    app->CheckAndFixDependenciesAsync(onChecked);
}

void FirebaseManager::onDependenciesChecked(snipwell::firebase::DependencyStatus status) {
    LayerHost* host = LayerHost::current();
    if (!host || !host->launch().claim(LaunchStep::DependencyCheck)) return;
    LayerHost& f = *host;
    // An available Firebase without Remote Config takes this branch as well. The ad networks and
    // analytics still start, on the settings as they stand, and initAppsFlyer gets false where
    // FetchComplete passes true.
    if (status != snipwell::firebase::DependencyStatus::Available || !remote()) {
        f.hostWorld().console().error("Could not resolve all Firebase dependencies: " +
                                      std::string(snipwell::firebase::dependencyStatusName(status)));
        f.settings().GetValuesFromFirebase = false;
        setOpenAdStartFlag(f);
        checkInternet(f);
        Vantrel_ByteBrew::Instance().initByteBrew();
        Vantrel_AppsFlyer::Instance().initAppsFlyer(false);
        return;
    }
    // Some defaults below follow the current settings, others are fixed: with maxWaitToShowOpenAd
    // at 10 the default sent is still 7, and SDKTestMode starts from false even while
    // isTestModeEnabled is true.
    const VantrelSettings& s = f.settings();
    GooglePlayReviewManager* review = GooglePlayReviewManager::Instance(f.hostWorld());
    auto& d = defaults;
    d.clear();
    d["SDKEnableLogs"] = s.EnableLogs;
    d["SDKDoubleBannerAds"] = s.DoubleBannerAds;
    d["SDKEnableOpenAds"] = s.EnableOpenAds;
    d["SDKMultipleOpenAds"] = s.ShowMultipleOpenAds;
    d["SDKEnableQualityControl"] = s.EnableQualityControl;
    d["SDK_adTimerInter"] = s.adTimerInter;
    d["SDKisBannerAdaptive"] = s.isBannerAdaptive;
    d["SDKEnableFirebaseLogs"] = s.enableFirebaseLogs;
    d["SDKmaxWaitToShowOpenAd"] = 7;
    d["UserReviewLevelNo"] = 5;
    d["SDKisBannerAdmob"] = false;
    d["SDKisOpenAdsAdmob"] = false;
    d["SDKTestMode"] = false;
    d["SDKEnableNoInternetCheck"] = s.EnableNoInternetCheck;
    d["SDKSessionNumberToShowOpenAdFrom"] = 0;
    d["SDKareIntertitialsAdmob"] = false;
    d["SDKareRewardedAdmob"] = false;
    // With no review manager in the scene the default is false.
    d["SDKEnableInAppReview"] = review ? review->EnableInAppReview : false;
    d["isRVInterAdmob"] = false;
    d["isBannerCollapseable"] = false;
    d["SDKEnableForceUpdate"] = false;
    d["FirstAdLevelCount"] = 1;
    // Runs after the built-in keys, so the game's values win, and before the conversion below,
    // which copies the map: a later change to `defaults` would not reach the service.
    callFirebaseCustomDefaults();
    const MainThreadHandoff h = f.handoff();
    remote()->SetDefaultsAsync(toServiceDefaults(d), [h](const snipwell::firebase::TaskResult&) {
        h.run([] { Instance().onDefaultsSet(); });
    });
}

void FirebaseManager::onDefaultsSet() {
    LayerHost* host = LayerHost::current();
    if (!host || !remote() || !host->launch().claim(LaunchStep::DefaultsSet)) return;
    // Set before the host is told, so code that runs from onAnalyticsReady already finds it true.
    _FirebaseOkToUse = true;
    log("Firebase is ready");
    host->onAnalyticsReady();
    // With GetValuesFromFirebase off the chain stops here: Firebase is usable, but FetchComplete
    // and the network start it triggers do not follow from this step.
    if (!host->settings().GetValuesFromFirebase) return;
    const MainThreadHandoff h = host->handoff();
    remote()->FetchAsync(kFetchCacheExpiration, [h](const snipwell::firebase::TaskResult& fetch) {
        h.run([fetch] { Instance().onFetched(fetch); });
    });
}

void FirebaseManager::onFetched(const snipwell::firebase::TaskResult& fetch) {
    LayerHost* host = LayerHost::current();
    if (!host || !remote() || !host->launch().claim(LaunchStep::FetchDone)) return;
    const MainThreadHandoff h = host->handoff();
    // Activation is asked for whatever the fetch result says. After a failed fetch the chain
    // therefore still reaches FetchComplete, which reads the values then active, such as earlier
    // fetched ones or the defaults.
    remote()->ActivateAsync([h, fetch](const snipwell::firebase::TaskResult& activation, bool) {
        // A failed activation ends the start-up here, as a faulted continuation would.
        if (activation.IsFaulted || activation.IsCanceled) return;
        h.run([fetch] {
            LayerHost* hostNow = LayerHost::current();
            if (hostNow && hostNow->launch().claim(LaunchStep::Activated)) Instance().FetchComplete(fetch);
        });
    });
}

void FirebaseManager::FetchComplete(const snipwell::firebase::TaskResult& /*fetchTask*/) {
    LayerHost* host = LayerHost::current();
    if (!host || !remote() || !host->launch().claim(LaunchStep::FetchComplete)) return;
    LayerHost& f = *host;
    // Read once into a local copy, so the settings, the session threshold and the review switch
    // below all come from the same set of values.
    const RemoteValues values = readRemoteValues(*remote());
    f.settings().applyRemote(values);
    SDKSessionNumberToShowOpenAdFrom = values.SDKSessionNumberToShowOpenAdFrom;
    if (GooglePlayReviewManager* review = GooglePlayReviewManager::Instance(f.hostWorld()))
        review->EnableInAppReview = values.EnableInAppReview;

    // Runs after the new settings are in place and before the networks are told to start, so the
    // game can still act on the values in between.
    if (setGameLogicRemoteValuesFuntion) setGameLogicRemoteValuesFuntion();

    // A reference to the live settings, so the log and the steps below also see what the game's
    // function may have changed.
    const VantrelSettings& s = f.settings();
    log(std::string("FirebaseFetchData:Complete: EnableLogs:") + flagText(s.EnableLogs) +
        " TestMode:" + flagText(s.isTestModeEnabled) + " MoreBanner: " + flagText(s.DoubleBannerAds) +
        " MultipleOpenAds: " + flagText(s.ShowMultipleOpenAds) + " QC: " + flagText(s.EnableQualityControl) +
        " OAds:" + flagText(s.EnableOpenAds) + "AdTimer: " + std::to_string(s.adTimerInter) + "S isBannerAdaptive" +
        flagText(s.isBannerAdaptive) + " enableFirebaseLogs:" + flagText(s.enableFirebaseLogs) +
        " maxWaitToShowOpenAd:" + realText(s.maxWaitToShowOpenAd) + " EnableReview:" +
        flagText(values.EnableInAppReview) + " UserReviewLevelNo:" + std::to_string(s.UserReviewLevelNo) +
        " isBannerAdmob:" + flagText(s.isBannerAdmob) + " areRewardedAdmob:" + flagText(s.areRewardedAdmob) +
        " areRVInterAdmob:" + flagText(s.isRVInterAdmob) + " areIntertitialsAdmob:" + flagText(s.areIntertitialsAdmob) +
        " isOpenAdsAdmob:" + flagText(s.isOpenAdsAdmob) + " ForceUpdate:" + flagText(s.EnableForceUpdate) +
        " EnableNoInternetCheck:" + flagText(s.EnableNoInternetCheck) + " SessionNumberToShowOpenAdFrom:" +
        std::to_string(SDKSessionNumberToShowOpenAdFrom) + " isBannerCollapseable:" + flagText(s.isBannerCollapseable));

    // Moves the mark back by one full ad interval: with adTimerInter 30, a mark of 12:00:00
    // becomes 11:59:30, so 30 seconds already count as passed at noon. Must follow applyRemote to
    // use the fetched interval.
    f.state().lastAdShownTime -= std::chrono::seconds(s.adTimerInter);
    log("Setting LAST at Fetch Complete.");
    Vantrel_ByteBrew::Instance().initByteBrew();
    Vantrel_AppsFlyer::Instance().initAppsFlyer(true);
    if (s.isRVInterAdmob) f.enabelRVInterAds();
    // Comes after the settings, analytics and rewarded interstitials are set up, because the
    // chosen manager acts on the flag on its next frame.
    setOpenAdStartFlag(f);
    checkInternet(f);
}

}  // namespace vantrel
