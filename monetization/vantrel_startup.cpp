// The facade's start-up: the first frame (reset, consent), the every-frame requests, the
// scene-loaded hook, initVantrel and the gates it opens, the return-to-app focus handler, the
// game's rate-us gate and the store's review and update flows.

#include <memory>
#include <utility>

#include "engine/base/app_services.h"
#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "monetization/ads/admob_open_ads.h"
#include "monetization/ads/max_open_ads.h"
#include "monetization/review/google_play_review_manager.h"
#include "monetization/vantrel.h"
#include "services/outside_services.h"
#include "services/qualitycontrol/android_classes.h"

namespace vantrel {

namespace {
// Holds the player's rate-us answer between runs. Renaming the key would make stored answers read
// as 0, and the dialog could be offered again.
constexpr const char* kReviewKey = "userhasreviewed";
}  // namespace

// ---- first frame and every frame ----

void Vantrel::start() {
    runFirstFrame();
}

void Vantrel::runFirstFrame() {
    // initVantrel may come first when the start-up scene's init component starts before the
    // facade; the reset must still precede it, so whichever comes first runs it.
    if (firstFrameRan) return;
    // Set before the work below, so a nested or later call returns at once and the scene hook is
    // not subscribed twice.
    firstFrameRan = true;
    log("Start Method Called.");
    currentActiveSceneName = SplashSceneName;
    // The handle keeps the subscription, whose callback captures this; onDisable replaces it with
    // an empty one to let go.
    sceneLoadedHook = world().scenes().sceneLoaded.subscribe([this](const engine::SceneInfo& s) { OnSceneLoaded(s); });
    world().app().setSleepTimeout(engine::kSleepNever);
    resetOnFirstFrame();
    // Comes after the reset because it can raise StartFirebaseInitialization before it returns,
    // when no consent service is set.
    startConsenting();
}

// Turns request flags raised elsewhere into calls made on the frame loop. Each flag is cleared
// before its call, so one request gives one call, and a request raised during the call is kept for
// the next frame.
void Vantrel::update() {
    if (StartFirebaseInitialization) {
        StartFirebaseInitialization = false;
        FirebaseManager::Instance().InitializeFirebase();
    }
    if (flg_openGoogleReviewDialog) {
        flg_openGoogleReviewDialog = false;
        if (GooglePlayReviewManager* review = GooglePlayReviewManager::Instance(world()))
            review->ShowRateUsDialog();
        else
            log("GooglePlayReviewManager is not in the scene. Cannot Show Review.");
    }
}

void Vantrel::onDisable() {
    sceneLoadedHook = {};
}

void Vantrel::OnSceneLoaded(const engine::SceneInfo& /*scene*/) {
    // Reads the active scene and not the one just loaded, as the two differ when a scene is loaded
    // on top of another.
    currentActiveSceneName = world().scenes().activeScene().name;
}

// ---- consent ----

void Vantrel::startConsenting() {
    // First link of the consent chain: the info update leads to OnConsentInfoUpdated, then the
    // form, then OnConsentFormDismissed. An absent service or a reported error raises
    // StartFirebaseInitialization, so a failed consent step does not hold Firebase back.
    auto consent = snipwell::outsideServices().consent;
    if (!consent) {
        log("Error in OnConsentInfoUpdated Consent SDK is not available");
        StartFirebaseInitialization = true;
        return;
    }
    snipwell::ump::ConsentRequestParameters request;
    request.TagForUnderAgeOfConsent = isChildDirected;
    // The callback carries its own copy of the handoff and does its work inside h.run, so the
    // consent service's reply does not touch the facade directly.
    const MainThreadHandoff h = handoff_;
    consent->Update(request, [this, h](std::optional<snipwell::ump::FormError> error) {
        h.run([this, error] { OnConsentInfoUpdated(error); });
    });
}

void Vantrel::OnConsentInfoUpdated(const std::optional<snipwell::ump::FormError>& error) {
    // The first answer settles consent for this launch; a repeated one changes nothing.
    if (!launch_.claim(LaunchStep::ConsentInfo)) return;
    if (error) {
        log("Error in OnConsentInfoUpdated " + error->Message);
        StartFirebaseInitialization = true;
        return;
    }
    auto consent = snipwell::outsideServices().consent;
    if (!consent) return;
    const MainThreadHandoff h = handoff_;
    consent->LoadAndShowConsentFormIfRequired([this, h](std::optional<snipwell::ump::FormError> formError) {
        h.run([this, formError] { OnConsentFormDismissed(formError); });
    });
}

void Vantrel::OnConsentFormDismissed(const std::optional<snipwell::ump::FormError>& error) {
    // Claimed separately from the ConsentInfo step, so a form answer that arrives twice is handled
    // once.
    if (!launch_.claim(LaunchStep::ConsentForm)) return;
    if (error) {
        world().console().error("Vantrel: " + error->Message);
        StartFirebaseInitialization = true;
        return;
    }
    auto consent = snipwell::outsideServices().consent;
    // Without an error, the consent service decides: if it does not allow ad requests, this path
    // leaves Firebase unstarted.
    if (consent && consent->CanRequestAds()) StartFirebaseInitialization = true;
}

// ---- initialisation ----

void Vantrel::initVantrel(snipwell::gma::AdPosition AdmobBannerPosition, snipwell::max::BannerPosition bannerPosition,
                          bool /*isDefaultBannerAdaptive*/) {
    runFirstFrame();
    world().console().info("SDK VERSION: " + sdkVersion);
    // The positions are stored before initAdsSDKs, which may show a banner straight away. They go
    // both to the facade and, through adCalls, to the managers; the facade's copies serve as the
    // fallback when a manager is missing.
    maxBannerPosition = bannerPosition;
    admobBannerPosition = AdmobBannerPosition;
    if (adCalls.storeBannerPositions) adCalls.storeBannerPositions(AdmobBannerPosition, bannerPosition);
    initAdsSDKs();
}

void Vantrel::initAdsSDKs() {
    // A repeated initVantrel still updates the banner positions but goes no further than this
    // line.
    if (runOnce) return;
    if (EnableQualityControl) {
        if (auto classes = snipwell::outsideServices().androidClasses) {
            // An empty result means success and a filled one holds the error text. "start" is
            // called just when "create" succeeded, and a failure is logged without stopping the
            // initialisation.
            auto failed = classes->CallStatic("QualityControl", "create");
            if (!failed) failed = classes->CallStatic("QualityControl", "start");
            if (failed)
                world().console().error("Vantrel: QualityControl: " + *failed);
            else
                log("QC Started");
        }
    }
    if (GooglePlayReviewManager* review = GooglePlayReviewManager::Instance(world())) review->loadData();
    runOnce = true;
    // Analytics are rarely ready this early: the report then waits until they are.
    sdkInfoDue = true;
    // Either this call or a later onAnalyticsReady sends the report; sdkInfoDue tells the latter
    // whether it is still owed.
    if (FirebaseManager::Instance().isFirebaseOkToUse()) reportSdkInfo();
    if (EnableForceUpdate)
        startCheckingForAnUpdate();
    else
        log("App Update is Disabled.");
    // These two open the ad gates: passesRewardedGates reads the first, the big banner,
    // interstitial and focus handler the second. They are raised before the banner call and the
    // success callback, so ad requests made from there are not taken as coming too early.
    SDKInitCallSent = true;
    AdsSDKInitialized = true;
    if (EnableBannerOnInit || bannerCalledBeforeInit) {
        if (adCalls.showBanner) adCalls.showBanner(Placeholder_Banner, false, true);
        bannerCalledBeforeInit = false;
        if (SDKInitSuccessCallback) SDKInitSuccessCallback();
        log("Show Banner Called Before Init.");
    }
}

void Vantrel::onAnalyticsReady() {
    if (sdkInfoDue) reportSdkInfo();
}

void Vantrel::reportSdkInfo() {
    // Cleared before sending, so a further onAnalyticsReady does not report the same start again.
    sdkInfoDue = false;
    const std::string parameter = "Version";
    logEventWithStringValueParameter("SDKInfo", &parameter, sdkVersion);
}

void Vantrel::setFirebaseRemoteFuntionsForGameLogic(
    std::function<void(std::map<std::string, FirebaseManager::RemoteDefault>&)> _customRemoteValuesFuntion,
    std::function<void()> PullGameLogicRemoteFuntion) {
    FirebaseManager::Instance().setFirebaseRemoteValuesGameLogicFN(std::move(_customRemoteValuesFuntion),
                                                                   std::move(PullGameLogicRemoteFuntion));
}

// ---- return to the app ----

void Vantrel::onApplicationFocus(bool focus) {
    if (isBannerClicked) {
        isBannerClicked = false;
        enableOpenAdsWhichWereTemporarilyPaused();
    }
    if (!focus) {
        AppWentToBackGroundTime = utcNow();
        log("The App is in Bckground");
        return;
    }
    log("The App is No Longer in Bckground");
    // Open ads are considered on the way back into the app, and just after initialisation. A
    // return before that shows nothing, and is logged only if open ads are also paused.
    if (AdsSDKInitialized && !pauseOpenAds) {
        log("Show OpenAds on State Changed.");
        OpenAdsManager* m = nullptr;
        if (isOpenAdsAdmob)
            m = AdmobOpenAds::Instance(world());
        else
            m = MaxOpenAds::Instance(world());
        if (m) m->checkForOpenAdsOnStateChanged(true);
    } else if (pauseOpenAds) {
        log("Cannot Show Open Ads because they are Temporarily Disabled.");
    }
}

// ---- the game's rate-us dialog ----

void Vantrel::setUserReviewValue(int value) {
    // Any value other than 0 counts as answered and stops ShowRateUsDialog from offering the
    // dialog again.
    world().prefs().setInt(kReviewKey, value);
}

int Vantrel::getUserReviewValue() {
    return world().prefs().getInt(kReviewKey, 0);
}

// Returns true when the level matches, whether or not a dialog object is set. It does not store an
// answer itself; until setUserReviewValue is called, the same level matches again.
bool Vantrel::ShowRateUsDialog(int currentGameLevel) {
    GooglePlayReviewManager* review = GooglePlayReviewManager::Instance(world());
    if (!review || !review->EnableInAppReview) {
        log("Review System is Disabled.");
        return false;
    }
    log("Review System is Enabled. Starting Review Logic.");
    if (getUserReviewValue() != 0) {
        log("Cannot Show Review, Already done by User.");
        return false;
    }
    // The match is exact, not a minimum: with UserReviewLevelNo at 5, levels 4 and 6 both return
    // false.
    if (currentGameLevel == UserReviewLevelNo) {
        log("Level Matched.Trying to Show Rating Dialog");
        if (engine::GameObject* dialog = RateUsDialog.get()) dialog->setActive(true);
        return true;
    }
    log("Level Not Matched.Rating Dialog will not be shown.");
    return false;
}

}  // namespace vantrel
