#pragma once
// An ad seam for screen tests: answers as configured and writes each request the screens make as a
// line ("banner GamePlay", "hideBigBanner", "inter LevelSelection", "rewarded GamePlay").

#include <functional>
#include <string>
#include <vector>

#include "screens/ad_operations.h"

namespace screen_test {

class RecordingAds : public snipwell::AdOperations {
public:
    bool internet = true;
    bool interstitialReady = true;
    /// The remote level number; the gate needs more levels played than this.
    double levelNo = -1.0;
    bool collapsible = false;
    bool adaptive = false;
    /// How the next rewarded videos end; Earned and NotEarned are answered when finishReward() is
    /// called (the ad is up until then), NoVideo at once.
    snipwell::RewardOutcome rewardOutcome = snipwell::RewardOutcome::Earned;
    /// Appended to every line written (a test's view of what else is going on).
    std::function<std::string()> suffix;

    std::vector<std::string> calls;
    /// The style of every banner asked for, as "collapsible adaptive" 0/1 pairs.
    std::vector<std::string> bannerStyles;
    std::function<void(snipwell::RewardOutcome)> pendingReward;

    void ShowBanner(const std::string& placement, snipwell::gma::AdSize size, snipwell::gma::AdPosition position,
                    snipwell::max::BannerPosition maxPosition, bool c, bool a) override {
        const bool topStandard = size == snipwell::gma::AdSize::Banner() &&
                                 position == snipwell::gma::AdPosition::Top &&
                                 maxPosition == snipwell::max::BannerPosition::TopCenter;
        write("banner " + placement + (topStandard ? "" : " (not the standard top banner)"));
        bannerStyles.push_back(std::to_string(c) + " " + std::to_string(a));
    }
    void hideBigBanner() override { write("hideBigBanner"); }
    bool collapsibleBanner() const override { return collapsible; }
    bool adaptiveBanner() const override { return adaptive; }
    bool isInternetAvailable() override { return internet; }
    bool isInterestitialAvailable() override { return interstitialReady; }
    bool ShowInterestitial(const std::string& placement) override {
        write("inter " + placement);
        return false;  // declined: the screens count it all the same
    }
    double firstAdLevel() override { return levelNo; }
    void showRewardedVideo(const std::string& placement, std::function<void(snipwell::RewardOutcome)> done) override {
        write("rewarded " + placement);
        if (rewardOutcome == snipwell::RewardOutcome::NoVideo) return done(snipwell::RewardOutcome::NoVideo);
        pendingReward = std::move(done);
    }
    /// Ends the rewarded video that is up with the configured outcome.
    void finishReward() {
        auto done = std::move(pendingReward);
        pendingReward = nullptr;
        if (done) done(rewardOutcome);
    }

private:
    void write(std::string line) { calls.push_back(line + (suffix ? suffix() : "")); }
};

}  // namespace screen_test
