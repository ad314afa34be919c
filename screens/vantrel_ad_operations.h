/*
 * Looks up the facade through the world on each call except firstAdLevel; without one, banner
 * calls do nothing and yes-or-no queries answer false.
 */
#pragma once
// The screens' ad seam over the facade's public operations: what the running game installs.

#include "screens/ad_operations.h"

namespace engine {
class World;
}

namespace snipwell {

class VantrelAdOperations : public AdOperations {
public:
    explicit VantrelAdOperations(engine::World& world) : world_(world) {}

    void ShowBanner(const std::string& placement, gma::AdSize admobSize, gma::AdPosition admobPosition,
                    max::BannerPosition maxPosition, bool collapsible, bool adaptive) override;
    void hideBigBanner() override;
    bool collapsibleBanner() const override;
    bool adaptiveBanner() const override;
    bool isInternetAvailable() override;
    bool isInterestitialAvailable() override;
    bool ShowInterestitial(const std::string& placement) override;
    double firstAdLevel() override;
    // Only the first answer reaches `done`, which may be empty; NoVideo comes before this returns
    // if the facade is absent, not initialised or has no video.
    void showRewardedVideo(const std::string& placement, std::function<void(RewardOutcome)> done) override;

private:
    // Not owned; must outlive this object.
    engine::World& world_;
};

}  // namespace snipwell
