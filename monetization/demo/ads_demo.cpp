/*
 * Drives the facade as a game would and counts what comes back. The start asks both networks to
 * initialise, their answers meet in networksReady, and once both are in, the first loads go out
 * and the tour may begin. The tour and the scene's buttons share the same public methods, which
 * look the facade up afresh and at most log without one. The network choice lives in the facade's
 * flags, so a switch steers the requests that follow it.
 */
#include "monetization/demo/ads_demo.h"

#include "engine/base/console.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "monetization/ads/admob_rv_inter.h"
#include "monetization/ads/interestitials_manager.h"
#include "monetization/ads/rv_manager.h"
#include "monetization/vantrel.h"
#include "services/applovinmax/applovin_max.h"
#include "services/googlemobileads/google_mobile_ads.h"
#include "services/outside_services.h"

namespace vantrel {

// The strings are the names scene data refers to, so they have to stay as they are even if a
// member is renamed.
void AdsDemo::bind(engine::TypeBuilder<AdsDemo>& t) {
    t.field("autoPlay", &AdsDemo::autoPlay);
    t.field("stepSeconds", &AdsDemo::stepSeconds);
    t.method("ShowBanner", &AdsDemo::ShowBanner);
    t.method("HideBanner", &AdsDemo::HideBanner);
    t.method("ShowBigBanner", &AdsDemo::ShowBigBanner);
    t.method("HideBigBanner", &AdsDemo::HideBigBanner);
    t.method("ShowInterstitial", &AdsDemo::ShowInterstitial);
    t.method("ShowRewardedVideo", &AdsDemo::ShowRewardedVideo);
    t.method("ShowRewardedInterstitial", &AdsDemo::ShowRewardedInterstitial);
    t.method("UseAdmob", &AdsDemo::UseAdmob);
    t.method("UseMax", &AdsDemo::UseMax);
}

Vantrel* AdsDemo::facade() const {
    return Vantrel::Instance(world());
}

void AdsDemo::say(const std::string& what) {
    world().console().info("AdsDemo: " + what);
}

void AdsDemo::awake() {
    // Has to come before start, which copies the hand-off into its callbacks: a default-made one
    // has no queue and a thread id that matches no running thread, so it would drop both answers.
    handoff_ = MainThreadHandoff(*this);
}

void AdsDemo::start() {
    Vantrel* v = facade();
    const auto& services = snipwell::outsideServices();
    if (!v || !services.googleMobileAds || !services.appLovinMax) {
        say("needs the facade and both ad networks; nothing to show");
        return;
    }
    v->SDKInitCallSent = true;
    // The callbacks carry their own copy, so an answer arriving on another thread does not have to
    // read this component. They use `this` inside the work given to run, which is dropped when the
    // owner is gone.
    const MainThreadHandoff h = handoff_;
    services.googleMobileAds->Initialize([this, h](const auto&) {
        h.run([this] {
            admobUp_ = true;
            networksReady();
        });
    });
    // Subscribed before InitializeSdk, so the answer cannot come while nobody listens.
    maxInit_ = services.appLovinMax->OnSdkInitializedEvent.subscribe([this, h](const auto&) {
        h.run([this] {
            maxUp_ = true;
            networksReady();
        });
    });
    services.appLovinMax->SetSdkKey(v->ApplovinSDKKey);
    services.appLovinMax->InitializeSdk();
    say("starting both ad networks");
}

// If AdMob answers first, admobUp_ is true and maxUp_ still false, so this returns; the answer
// from MAX then passes the test and goes on.
void AdsDemo::networksReady() {
    // Each network reports once; a duplicate report starts nothing twice.
    if (!admobUp_ || !maxUp_ || started_) return;
    started_ = true;
    Vantrel* v = facade();
    if (!v) return;
    // Opens loadFullScreen, which returns early until this is set. A network button pressed before
    // that changes the flags without loading.
    v->AdsSDKInitialized = true;
    say("both ad networks are up; first loads");
    if (auto* m = InterestitialsManager::Instance(world())) m->loadInterestitials();
    if (auto* m = RVManager::Instance(world())) m->loadRewardedVideoAds();
    v->enabelRVInterAds();
    if (auto* m = AdmobRVInter::Instance(world())) m->loadAdmobRVInter();
    if (autoPlay) startRoutine(tour());
}

engine::Routine AdsDemo::tour() {
    // MAX goes first (false), then AdMob. At the default 6 seconds the MAX round waits 7 steps, 42
    // seconds, and the AdMob round 9 steps, 54 seconds, so the tour takes about 96. The waits are
    // plain time and do not depend on an ad having closed.
    for (bool admob : {false, true}) {
        admob ? UseAdmob() : UseMax();
        co_await engine::wait::seconds(stepSeconds);
        ShowBanner();
        co_await engine::wait::seconds(stepSeconds);
        HideBanner();
        ShowBigBanner();
        co_await engine::wait::seconds(stepSeconds);
        HideBigBanner();
        ShowInterstitial();
        co_await engine::wait::seconds(stepSeconds * 2);
        ShowRewardedVideo();
        co_await engine::wait::seconds(stepSeconds * 2);
        if (admob) {
            ShowRewardedInterstitial();
            co_await engine::wait::seconds(stepSeconds * 2);
        }
    }
    say("tour done: " + std::to_string(interstitialsClosed) + " interstitials closed, " +
        std::to_string(rewardsGranted) + " rewards granted, " + std::to_string(rewardsFailed) + " refused");
}

void AdsDemo::UseAdmob() {
    Vantrel* v = facade();
    if (!v) return;
    // Set before loadFullScreen, so that the loads go to the new network. isOpenAdsAdmob is left
    // alone: app-open ads keep theirs.
    v->isBannerAdmob = v->areIntertitialsAdmob = v->areRewardedAdmob = v->isRVInterAdmob = true;
    say("every format on AdMob");
    loadFullScreen();
}

void AdsDemo::UseMax() {
    Vantrel* v = facade();
    if (!v) return;
    v->isBannerAdmob = v->areIntertitialsAdmob = v->areRewardedAdmob = v->isRVInterAdmob = false;
    say("every format on MAX");
    loadFullScreen();
}

// Rewarded interstitials are not loaded here; networksReady asks for their first load.
void AdsDemo::loadFullScreen() {
    if (!facade() || !facade()->AdsSDKInitialized) return;
    if (auto* m = InterestitialsManager::Instance(world())) m->loadInterestitials();
    if (auto* m = RVManager::Instance(world())) m->loadRewardedVideoAds();
}

void AdsDemo::ShowBanner() {
    say("banner requested");
    if (Vantrel* v = facade())
        v->ShowBanner("demo_banner", snipwell::gma::AdSize::Banner(), snipwell::gma::AdPosition::Top,
                      snipwell::max::BannerPosition::TopCenter, true, false);
}

void AdsDemo::HideBanner() {
    say("banner hidden");
    if (Vantrel* v = facade()) v->hideBanner();
}

void AdsDemo::ShowBigBanner() {
    say("big banner requested");
    if (Vantrel* v = facade())
        v->showBigBanner("demo_bigbanner", snipwell::gma::AdPosition::BottomLeft,
                         snipwell::max::AdViewPosition::BottomLeft);
}

void AdsDemo::HideBigBanner() {
    say("big banner hidden");
    if (Vantrel* v = facade()) v->hideBigBanner();
}

void AdsDemo::ShowInterstitial() {
    Vantrel* v = facade();
    if (!v) return;
    // The count moves when the facade runs this callback, while the returned flag feeds just the
    // log line below.
    const bool shown = v->ShowInterestitial("demo_inter", [this] {
        ++interstitialsClosed;
        say("interstitial closed: the game goes on");
    });
    say(std::string("interstitial requested: ") + (shown ? "showing" : "not shown"));
}

void AdsDemo::ShowRewardedVideo() {
    say("rewarded video requested");
    if (Vantrel* v = facade())
        v->showRewardedVideoAds(
            "demo_rv",
            [this] {
                // Both counters are shared with the rewarded interstitial, so the tour's closing
                // line gives the sum over the two formats.
                ++rewardsGranted;
                say("rewarded video completed: reward granted");
            },
            [this] {
                ++rewardsFailed;
                say("rewarded video not available");
            });
}

void AdsDemo::ShowRewardedInterstitial() {
    say("rewarded interstitial requested");
    if (Vantrel* v = facade())
        v->showRVInter(
            "demo_rvinter",
            [this] {
                ++rewardsGranted;
                say("rewarded interstitial completed: reward granted");
            },
            [this] {
                ++rewardsFailed;
                say("rewarded interstitial not completed");
            });
}

}  // namespace vantrel
