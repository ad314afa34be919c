#include "screens/vantrel_ad_operations.h"

#include <memory>

#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "monetization/vantrel.h"

namespace snipwell {

namespace {

vantrel::Vantrel* facade(engine::World& world) {
    return vantrel::Vantrel::Instance(world);
}

/// One rewarded request: `done` runs once, whichever of the layer's answers comes first.
struct RewardFlow {
    std::function<void(RewardOutcome)> done;
    void finish(RewardOutcome outcome) {
        if (!done) return;
        auto run = std::move(done);
        done = nullptr;
        run(outcome);
    }
};

// The layer calls back on a reward and on a missing ad only: a show that never starts, or an ad
// closed before its reward, is seen from the facade's showing flag going up and down again.
engine::Routine watchReward(vantrel::Vantrel& layer, std::shared_ptr<RewardFlow> flow) {
    constexpr float kStartSeconds = 5.0f;
    constexpr float kRewardAfterCloseSeconds = 0.5f;
    float waited = 0.0f;
    while (flow->done && !layer.AdShowingAtTheMoment && waited < kStartSeconds) {
        co_await engine::wait::nextFrame();
        waited += layer.world().time().unscaledDeltaTime;
    }
    if (!flow->done) co_return;
    if (!layer.AdShowingAtTheMoment) {
        flow->finish(RewardOutcome::NoVideo);
        co_return;
    }
    co_await engine::wait::until([&layer, flow] { return !flow->done || !layer.AdShowingAtTheMoment; });
    co_await engine::wait::realSeconds(kRewardAfterCloseSeconds);
    flow->finish(RewardOutcome::NotEarned);
}

}  // namespace

void VantrelAdOperations::ShowBanner(const std::string& placement, gma::AdSize admobSize, gma::AdPosition admobPosition,
                                     max::BannerPosition maxPosition, bool collapsible, bool adaptive) {
    if (auto* v = facade(world_))
        v->ShowBanner(placement, admobSize, admobPosition, maxPosition, collapsible, adaptive);
}

void VantrelAdOperations::hideBigBanner() {
    if (auto* v = facade(world_)) v->hideBigBanner();
}

bool VantrelAdOperations::collapsibleBanner() const {
    auto* v = facade(world_);
    return v && v->_collapseableBanner;
}

bool VantrelAdOperations::adaptiveBanner() const {
    auto* v = facade(world_);
    return v && v->_adaptiveBanner;
}

bool VantrelAdOperations::isInternetAvailable() {
    auto* v = facade(world_);
    return v && v->isInternetAvailable();
}

// Before the layer has started the ad networks (consent declined, or not yet given) the screens
// ask nothing: a readiness query would request an ad, and a show would end the app.
bool VantrelAdOperations::isInterestitialAvailable() {
    auto* v = facade(world_);
    return v && v->isSDKInitialized() && v->isInterestitialAvailable();
}

bool VantrelAdOperations::ShowInterestitial(const std::string& placement) {
    auto* v = facade(world_);
    return v && v->ShowInterestitial(placement, nullptr);
}

double VantrelAdOperations::firstAdLevel() {
    return vantrel::FirebaseManager::GetLevelNo();
}

void VantrelAdOperations::showRewardedVideo(const std::string& placement, std::function<void(RewardOutcome)> done) {
    auto flow = std::make_shared<RewardFlow>(RewardFlow{std::move(done)});
    vantrel::Vantrel* v = facade(world_);
    if (!v || !v->isSDKInitialized() || !v->isRewardedVideoAvailable()) return flow->finish(RewardOutcome::NoVideo);
    v->showRewardedVideoAds(
        placement, [flow] { flow->finish(RewardOutcome::Earned); }, [flow] { flow->finish(RewardOutcome::NoVideo); });
    if (flow->done) v->startRoutine(watchReward(*v, flow));
}

}  // namespace snipwell
