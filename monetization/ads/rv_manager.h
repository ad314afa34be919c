#pragma once
// Rewarded videos from AdMob or MAX (the facade's areRewardedAdmob, read at every call): keeps one
// ad ready, retries failed MAX loads with a growing delay, and runs the game's completed callback
// only for an ad watched to its reward. Network callbacks may arrive on an SDK thread; their
// handling is handed to the main thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "monetization/ads/ad_format_manager.h"
#include "monetization/ads/full_screen_flow.h"
#include "services/applovinmax/max_types.h"
#include "services/googlemobileads/gma_types.h"

namespace engine {
template <class T>
class TypeBuilder;
}
namespace snipwell::gma {
class RewardedAd;
}

namespace vantrel {

class RVManager : public AdFormatManager<RVManager> {
public:
    using Callback = std::function<void()>;

    /// Scene method: loadRewardedVideoAds.
    static void bind(engine::TypeBuilder<RVManager>& t);

    /// The show-to-close flow: the completed callback runs once, for an ad watched to its
    /// reward, at a MAX close or in the step after an AdMob close.
    FullScreenAdFlow flow{{.rewardNeeded = true}};
    Callback& rewardedVideoAdCallbackAction = flow.completed;
    bool& rewardedVideoAdisCompleted = flow.rewarded;
    bool& rewardedVideoAdClosed = flow.closeDue;
    int retryAttempt = 0;
    double retryDelay = 0;
    std::shared_ptr<snipwell::gma::RewardedAd> rewardedVideoAd;

    /// The load entry point: starts a load on the network in use.
    void loadRewardedVideoAds();
    /// True when an ad is ready; otherwise starts a load and answers false.
    bool isRewardedVideoAdAvailable();
    /// Shows a ready ad; with none, runs `rewardedFailedCallback` at once and starts a load.
    /// `endedWithoutReward` hears once of this ad closing or failing on screen before its reward.
    /// True when the ad was handed to the network.
    bool showRewardedVideoAds(Callback rewardedAdCompleted, Callback rewardedFailedCallback,
                              Callback endedWithoutReward = nullptr);
    void loadAdmobRewardedAds();

    // MAX handlers.
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const snipwell::max::AdInfo& info);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const snipwell::max::ErrorInfo& error);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const snipwell::max::AdInfo& info);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const snipwell::max::AdInfo& info);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const snipwell::max::ErrorInfo& error,
                                          const snipwell::max::AdInfo& info);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const snipwell::max::Reward& reward,
                                         const snipwell::max::AdInfo& info);
    void OnAdRevenuePaidEvent(const std::string& adUnitId, const snipwell::max::AdInfo& info);
    void onAdClickedEvent(const std::string& adUnitId, const snipwell::max::AdInfo& info);

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void subscribeAdmobEvents(snipwell::gma::RewardedAd& ad);
    /// The close, the same on both networks but for when the game hears of it.
    void closed(FullScreenAdFlow::Delivery delivery);

    std::vector<engine::Connection> maxConnections_;
    std::vector<engine::Connection> admobConnections_;
};

}  // namespace vantrel
