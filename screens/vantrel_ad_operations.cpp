#include "screens/vantrel_ad_operations.h"

#include <memory>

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
    const bool shown = v->showRewardedVideoAds(
        placement, [flow] { flow->finish(RewardOutcome::Earned); }, [flow] { flow->finish(RewardOutcome::NoVideo); },
        [flow] { flow->finish(RewardOutcome::NotEarned); });
    if (!shown) flow->finish(RewardOutcome::NoVideo);
}

}  // namespace snipwell
