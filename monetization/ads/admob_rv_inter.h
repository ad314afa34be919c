#pragma once
// AdMob rewarded interstitials. Lives on the facade's RVInter object, active once remote
// configuration turns them on. The game's callbacks run in the per-frame step, which comes also
// while the object is still off; every reload waits a growing delay (2 … 64 s), after a success
// as after a failure.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "monetization/ads/ad_format_manager.h"
#include "monetization/ads/full_screen_flow.h"

namespace engine {
template <class T>
class TypeBuilder;
}
namespace snipwell::gma {
class RewardedInterstitialAd;
}

namespace vantrel {

class AdmobRVInter : public AdFormatManager<AdmobRVInter> {
public:
    using Callback = std::function<void()>;

    /// Scene methods: loadAdmobRVInter, invokeLoadAd.
    static void bind(engine::TypeBuilder<AdmobRVInter>& t);
    /// The kept manager, else the one in the loaded scenes, inactive object included.
    static AdmobRVInter* Instance(const engine::World& world);
    static AdmobRVInter* Instance() { return _Instance.get(); }

    std::shared_ptr<snipwell::gma::RewardedInterstitialAd> _rewardedInterstitialAd;
    int retryAttempt = 0;
    double retryDelay = 0;
    /// The show-to-close flow: a close decides completed or failed, run in the next per-frame
    /// step; the callbacks stay stored, and a duplicated close of one show counts once.
    FullScreenAdFlow flow{{.rewardNeeded = true, .failedWithoutReward = true, .keepCallbacks = true}};
    bool& adCompleted = flow.completedDue;
    bool& adFailed = flow.failedDue;
    bool invokeLoadCall = false;
    bool& adRewarded = flow.rewarded;
    Callback& rvCompletedCallBack = flow.completed;
    Callback& rvFailedCallBack = flow.failed;

    /// The load entry point (also the target of the delayed reload).
    void loadAdmobRVInter();
    /// Never starts a load.
    bool isRewardedIntertitialAvailable();
    /// `placeHolderName` is not used: the facade has stored it already.
    void showAdmobRVInter(const std::string& placeHolderName, Callback rewardedAdCompleted,
                          Callback rewardedFailedCallback);
    void RegisterEventHandlers(snipwell::gma::RewardedInterstitialAd& ad);
    void invokeLoadAd();

protected:
    void update() override;
    void onDestroy() override;

private:
    /// The per-frame step is due: next frame, also while the object is off.
    void stepDue();

    std::vector<engine::Connection> admobConnections_;
};

}  // namespace vantrel
