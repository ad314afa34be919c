// FirebaseManager's start-up: the session count, the dependency check, the in-app defaults, the
// fetch and activation, and the copy of the remote values into the facade.

#include <string>

#include "engine/app/console.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/world.h"
#include "monetization/admob_open_ads.h"
#include "monetization/firebase_manager.h"
#include "monetization/google_play_review_manager.h"
#include "monetization/log_text.h"
#include "monetization/max_open_ads.h"
#include "monetization/vantrel.h"
#include "monetization/vantrel_apps_flyer.h"
#include "monetization/vantrel_bytebrew.h"
#include "services/firebase/firebase_app.h"
#include "services/firebase/remote_config.h"
#include "services/googlemobileads/gma_types.h"
#include "services/outside_services.h"

namespace vantrel {

namespace {
// A fetch within 12 hours of the last successful one is answered from the values cached then: a
// launch 5 hours later reuses them, while one 13 hours later asks the server.
constexpr std::chrono::hours kFetchCacheExpiration{12};

// Looked up again on each call and null when no Remote Config service is set up, so the start-up
// callbacks test it before going on.
snipwell::firebase::FirebaseRemoteConfig* remote() {
    return snipwell::outsideServices().remoteConfig.get();
}

/// The manager that isOpenAdsAdmob selects starts the networks on its next frame.
void setOpenAdStartFlag(Vantrel& f) {
    OpenAdsManager* m = nullptr;
    // The choice is made from the field as it stands now. FetchComplete therefore calls this after
    // copying "SDKisOpenAdsAdmob", while the failed-check path goes by the value the facade
    // already had.
    if (f.isOpenAdsAdmob)
        m = AdmobOpenAds::Instance(f.world());
    else
        m = MaxOpenAds::Instance(f.world());
    if (m)
        m->CallFromFirebase_StartOpenAdFuntionality = true;
    else
        f.log(std::string(f.isOpenAdsAdmob ? "AdmobOpenAds" : "MaxOpenAds") +
              " is not in the scene; the ad networks are not started.");
}

void checkInternet(Vantrel& f) {
    // The hook is optional; without one no internet check is made.
    if (f.adCalls.isInternetAvailable) f.adCalls.isInternetAvailable();
}

// Dereferences the service unchecked, as readLong does, so the caller must already have found
// remote() non-null.
bool readFlag(const std::string& key) {
    return remote()->GetValue(key).BooleanValue();
}
int64_t readLong(const std::string& key) {
    return remote()->GetValue(key).LongValue();
}

// Converts the manager's defaults to the service's value type. The bool alternative is tested
// first, so what remains is an int, which is widened to 64 bits: false stays a flag and 7 becomes
// the 64-bit integer 7.
snipwell::firebase::Defaults toServiceDefaults(const std::map<std::string, FirebaseManager::RemoteDefault>& d) {
    snipwell::firebase::Defaults out;
    for (const auto& [key, value] : d) {
        if (const bool* b = std::get_if<bool>(&value))
            out[key] = *b;
        else
            out[key] = static_cast<int64_t>(std::get<int>(value));
    }
    return out;
}
}  // namespace

// Both functions are stored for later: the first runs while the defaults are being built, the
// second inside FetchComplete. They take effect only if set before those points, and either may be
// empty.
void FirebaseManager::setFirebaseRemoteValuesGameLogicFN(
    std::function<void(std::map<std::string, RemoteDefault>&)> _customRemoteValuesFuntion,
    std::function<void()> GameLogicRemoteValuesFuntion) {
    customRemoteValuesFuntion = std::move(_customRemoteValuesFuntion);
    setGameLogicRemoteValuesFuntion = std::move(GameLogicRemoteValuesFuntion);
}

// The game's function gets the map by reference, so it can add its own keys or overwrite the ones
// already there. It has to run before the map is converted for SetDefaultsAsync, because the
// service receives a separate copy.
void FirebaseManager::callFirebaseCustomDefaults() {
    if (!customRemoteValuesFuntion) {
        log("Firebase Default Set Values Funtion is Null, is this intentional?");
        return;
    }
    customRemoteValuesFuntion(defaults);
    log("Custom Default Values Set.");
}

// Runs as a chain of callbacks: dependency check, defaults, fetch, activation, then FetchComplete,
// each step started by the answer to the one before. The session is counted first, ahead of the
// facade test, so a launch counts even when nothing else can start.
void FirebaseManager::InitializeFirebase() {
    updateSessionNumber();
    Vantrel* facade = Vantrel::Instance();
    auto app = snipwell::outsideServices().firebaseApp;
    if (!facade) return;
    // The callbacks carry this reference rather than the raw pointer and stop when get() gives
    // null, since the facade may be gone by the time an answer arrives.
    engine::ComponentRef<Vantrel> ref(facade);
    auto onChecked = [ref](snipwell::firebase::DependencyStatus status) {
        Vantrel* f = ref.get();
        if (!f) return;
        FirebaseManager& self = Instance();
        // Without usable Firebase the rest of the start-up still goes ahead on the facade's
        // existing settings. _FirebaseOkToUse is not set on this path, and AppsFlyer is
        // initialised with false where FetchComplete passes true.
        if (status != snipwell::firebase::DependencyStatus::Available || !remote()) {
            f->world().console().error("Could not resolve all Firebase dependencies: " +
                                       std::string(snipwell::firebase::dependencyStatusName(status)));
            f->GetValuesFromFirebase = false;
            setOpenAdStartFlag(*f);
            checkInternet(*f);
            Vantrel_ByteBrew::Instance().initByteBrew();
            Vantrel_AppsFlyer::Instance().initAppsFlyer(false);
            return;
        }
        GooglePlayReviewManager* review = GooglePlayReviewManager::Instance(f->world());
        auto& d = self.defaults;
        // Anything put into the map before this point is dropped; game keys belong in the function
        // that callFirebaseCustomDefaults runs below.
        d.clear();
        // Defaults taken from the facade make the later copy harmless for keys the console does
        // not set: an adTimerInter of 30 goes in as the default and comes back as 30, unless the
        // game's function replaced it.
        d["SDKEnableLogs"] = f->EnableLogs;
        d["SDKDoubleBannerAds"] = f->DoubleBannerAds;
        d["SDKEnableOpenAds"] = f->EnableOpenAds;
        d["SDKMultipleOpenAds"] = f->ShowMultipleOpenAds;
        d["SDKEnableQualityControl"] = f->EnableQualityControl;
        d["SDK_adTimerInter"] = f->adTimerInter;
        d["SDKisBannerAdaptive"] = f->isBannerAdaptive;
        d["SDKEnableFirebaseLogs"] = f->enableFirebaseLogs;
        // Fixed defaults, unlike those taken from the facade, replace the scene's setting when the
        // console has no value. A scene with isOpenAdsAdmob on ends up with it off after
        // FetchComplete, which selects MaxOpenAds.
        d["SDKmaxWaitToShowOpenAd"] = 7;
        d["UserReviewLevelNo"] = 5;
        d["SDKisBannerAdmob"] = false;
        d["SDKisOpenAdsAdmob"] = false;
        d["SDKTestMode"] = false;
        d["SDKEnableNoInternetCheck"] = f->EnableNoInternetCheck;
        d["SDKSessionNumberToShowOpenAdFrom"] = 0;
        d["SDKareIntertitialsAdmob"] = false;
        d["SDKareRewardedAdmob"] = false;
        d["SDKEnableInAppReview"] = review ? review->EnableInAppReview : false;
        d["isRVInterAdmob"] = false;
        d["isBannerCollapseable"] = false;
        d["SDKEnableForceUpdate"] = false;
        d["FirstAdLevelCount"] = 1;
        self.callFirebaseCustomDefaults();
        remote()->SetDefaultsAsync(toServiceDefaults(d), [ref](const snipwell::firebase::TaskResult&) {
            Vantrel* fa = ref.get();
            if (!fa || !remote()) return;
            // Readiness comes with the registered defaults, not with the fetch, so
            // isFirebaseOkToUse() already answers true while remote values are still on their way.
            Instance()._FirebaseOkToUse = true;
            Instance().log("Firebase is ready");
            if (!fa->GetValuesFromFirebase) return;
            // A failed fetch does not break the chain. Its result is only handed along, and
            // activation then leaves the reads with earlier fetched values or the defaults.
            remote()->FetchAsync(kFetchCacheExpiration, [ref](const snipwell::firebase::TaskResult& fetch) {
                if (!ref.get() || !remote()) return;
                remote()->ActivateAsync([ref, fetch](const snipwell::firebase::TaskResult& activation, bool) {
                    // A failed activation ends the start-up here, as a faulted continuation would.
                    if (!ref.get() || activation.IsFaulted || activation.IsCanceled) return;
                    Instance().FetchComplete(fetch);
                });
            });
        });
    };
    if (!app) {
        // Answered later like a real check, so nothing depends on which came first this frame.
        facade->world().mainThreadQueue()->post(engine::AnyComponentRef(facade), [onChecked] {
            onChecked(snipwell::firebase::DependencyStatus::UnavailableOther);
        });
        return;
    }
    app->CheckAndFixDependenciesAsync(onChecked);
}

// Order matters here: the fields are copied first, then the game may react to them, then test
// units replace the ad IDs, and only after that are the analytics and ad networks started. The
// fetch result is ignored because every read falls back to a registered default.
void FirebaseManager::FetchComplete(const snipwell::firebase::TaskResult& /*fetchTask*/) {
    Vantrel* fp = Vantrel::Instance();
    if (!fp || !remote()) return;
    Vantrel& f = *fp;
    GooglePlayReviewManager* review = GooglePlayReviewManager::Instance(f.world());
    f.EnableLogs = readFlag("SDKEnableLogs");
    f.DoubleBannerAds = readFlag("SDKDoubleBannerAds");
    f.EnableOpenAds = readFlag("SDKEnableOpenAds");
    f.ShowMultipleOpenAds = readFlag("SDKMultipleOpenAds");
    f.EnableQualityControl = readFlag("SDKEnableQualityControl");
    // Remote integers arrive as 64 bits and are narrowed here, so console values for the int
    // fields must fit in 32 bits.
    f.adTimerInter = static_cast<int>(readLong("SDK_adTimerInter"));
    f.isBannerAdaptive = readFlag("SDKisBannerAdaptive");
    f.enableFirebaseLogs = readFlag("SDKEnableFirebaseLogs");
    f.maxWaitToShowOpenAd = static_cast<float>(readLong("SDKmaxWaitToShowOpenAd"));
    f.UserReviewLevelNo = static_cast<int>(readLong("UserReviewLevelNo"));
    f.isBannerAdmob = readFlag("SDKisBannerAdmob");
    f.isOpenAdsAdmob = readFlag("SDKisOpenAdsAdmob");
    f.isTestModeEnabled = readFlag("SDKTestMode");
    f.EnableNoInternetCheck = readFlag("SDKEnableNoInternetCheck");
    SDKSessionNumberToShowOpenAdFrom = static_cast<int>(readLong("SDKSessionNumberToShowOpenAdFrom"));
    f.areIntertitialsAdmob = readFlag("SDKareIntertitialsAdmob");
    f.areRewardedAdmob = readFlag("SDKareRewardedAdmob");
    // Read into a local even when the scene has no review manager, because the summary log below
    // prints it either way.
    const bool reviewOn = readFlag("SDKEnableInAppReview");
    if (review) review->EnableInAppReview = reviewOn;
    f.isRVInterAdmob = readFlag("isRVInterAdmob");
    f.isBannerCollapseable = readFlag("isBannerCollapseable");
    f.EnableForceUpdate = readFlag("SDKEnableForceUpdate");

    // Called once the facade holds the remote values, so the game can read or adjust them, and
    // before the log, the test-unit switch and the network start, which all see its changes.
    if (setGameLogicRemoteValuesFuntion) setGameLogicRemoteValuesFuntion();

    log(std::string("FirebaseFetchData:Complete: EnableLogs:") + flagText(f.EnableLogs) +
        " TestMode:" + flagText(f.isTestModeEnabled) + " MoreBanner: " + flagText(f.DoubleBannerAds) +
        " MultipleOpenAds: " + flagText(f.ShowMultipleOpenAds) + " QC: " + flagText(f.EnableQualityControl) +
        " OAds:" + flagText(f.EnableOpenAds) + "AdTimer: " + std::to_string(f.adTimerInter) + "S isBannerAdaptive" +
        flagText(f.isBannerAdaptive) + " enableFirebaseLogs:" + flagText(f.enableFirebaseLogs) +
        " maxWaitToShowOpenAd:" + realText(f.maxWaitToShowOpenAd) + " EnableReview:" + flagText(reviewOn) +
        " UserReviewLevelNo:" + std::to_string(f.UserReviewLevelNo) + " isBannerAdmob:" + flagText(f.isBannerAdmob) +
        " areRewardedAdmob:" + flagText(f.areRewardedAdmob) + " areRVInterAdmob:" + flagText(f.isRVInterAdmob) +
        " areIntertitialsAdmob:" + flagText(f.areIntertitialsAdmob) + " isOpenAdsAdmob:" + flagText(f.isOpenAdsAdmob) +
        " ForceUpdate:" + flagText(f.EnableForceUpdate) +
        " EnableNoInternetCheck:" + flagText(f.EnableNoInternetCheck) + " SessionNumberToShowOpenAdFrom:" +
        std::to_string(SDKSessionNumberToShowOpenAdFrom) + " isBannerCollapseable:" + flagText(f.isBannerCollapseable));

    // Test mode overwrites the AdMob IDs in place, and the real ones are not kept for switching
    // back. Both banner sizes share one sample unit, and the MAX unit IDs are left alone.
    if (f.isTestModeEnabled) {
        namespace units = snipwell::gma::sample_units;
        f.AdmobBannerID = std::string(units::kBanner);
        f.AdmobBigBannerID = std::string(units::kBanner);
        f.AdmobOpenAdID = std::string(units::kAppOpen);
        f.AdmobInterID = std::string(units::kInterstitial);
        f.AdmobRVideoID = std::string(units::kRewarded);
        f.AdmobRVInterID = std::string(units::kRewardedInterstitial);
    }
    // Moves the last-ad time back by one whole interval, so that the wait counts as already
    // served. With adTimerInter at 30, a time of 12:00:00 becomes 11:59:30.
    f.lastAdShownTime -= std::chrono::seconds(f.adTimerInter);
    log("Setting LAST at Fetch Complete.");
    Vantrel_ByteBrew::Instance().initByteBrew();
    Vantrel_AppsFlyer::Instance().initAppsFlyer(true);
    if (f.isRVInterAdmob) f.enabelRVInterAds();
    // Must follow the copy of isOpenAdsAdmob and the test units, since it picks the manager from
    // that field and lets the networks start with the IDs set above.
    setOpenAdStartFlag(f);
    checkInternet(f);
}

}  // namespace vantrel
