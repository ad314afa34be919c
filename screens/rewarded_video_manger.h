#pragma once
// The reward panel of the level screen, for two rewards told apart by the name of the button that
// asked: 30 coins (a button named "RewardedCoins"), or a second chance for a level about to fail
// (any other button). The offer of a second chance holds the game still (time scale 0); taking it
// plays on, declining it or letting its countdown run out fails the level, which the level screen
// shows at its next poll. Whatever earns the reward calls Show(button) first and CompleteReward()
// once it is due: the panel's buttons ask for a rewarded video (ShowRewardedVideo), and the reward
// comes only when the network reports it earned. No video, a failed show or an ad closed early
// grant nothing and say so; the second chance's countdown stands still while the ad is up.

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_singleton.h"

namespace engine {
template <class T>
class TypeBuilder;
class Text;
}  // namespace engine

namespace snipwell {

class RewardedVideoManger : public engine::Component {
public:
    /// Scene fields: RewardPanel, RewardedBtn, CoinTextRewardPanel, CoinsPlus30Particles. Methods
    /// by name: ShowPanel, Show (the button), CompleteReward, OnNo.
    static void bind(engine::TypeBuilder<RewardedVideoManger>& t);

    /// The one of the current scene, set on its first frame.
    static inline engine::SceneSingleton<RewardedVideoManger> instance;

    /// The reward panel.
    engine::ObjectRef RewardPanel;
    /// The button that last called Show; its name picks the reward.
    engine::ObjectRef RewardedBtn;
    /// Shows the coin balance after a coin reward.
    engine::ComponentRef<engine::Text> CoinTextRewardPanel;
    /// The plus-30-coins effect.
    engine::ObjectRef CoinsPlus30Particles;
    /// Shown for a few seconds when a video brings no reward; its first Text gets the reason.
    engine::ObjectRef NoVideoNotice;
    /// A rewarded video asked for has not ended yet.
    bool waitingForVideo = false;

    /// Opens the second-chance offer: the panel up, the game held still, no failure pending.
    void ShowPanel();
    /// Remembers the button asking for a reward.
    void Show(engine::GameObject* btn);
    /// Grants the reward of the button last shown.
    void CompleteReward();
    /// Asks for a rewarded video for the button last shown; CompleteReward() once it is earned.
    /// Ignored while one is up.
    void ShowRewardedVideo();
    /// Declines the offer: the panel closes and the level fails.
    void OnNo();

protected:
    void start() override;

private:
    void setActive(const engine::ObjectRef& object, const char* field, bool active);
    void videoEnded(int outcome);
    /// Stops or restarts the second chance's countdown.
    void holdCountdown(bool held);
    engine::Routine hideNotice();
    engine::RoutineHandle noticeHide{};
};

}  // namespace snipwell
