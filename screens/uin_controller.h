#pragma once
// The level screen: the pause, level-complete, level-failed and rate-us panels, their buttons and
// the bookkeeping of a level's end. It learns what happens in the level from the level flags of
// GamePlayValues, polled every frame (at most one acts per frame, and none while a panel is up);
// it saves progress and unlocks the next level on completion, reports each level's start,
// completion and failure as ByteBrew progression events, and leaves the level by loading the main
// menu, the level selection or the same scene again.
//
// Two guards keep a level's end from being lost or misfiled: the pause button does nothing while a
// panel is up (it would otherwise forget that this scene saved a completion, and a restart would
// not take the level advance back), and resuming clears only the pause flag, so a completion or
// failure raised while the pause panel was up shows at the next poll.

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/scene_singleton.h"
#include "gameplay/autoplay/button_route.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace snipwell {

enum class ByteBrewProgressionTypes;

class UINController : public engine::Component, public gameplay::RouteSource {
public:
    /// Scene fields: gamePaused, levelCompleted, levelFailed, gamePlay, RateUsPanel, BgPanel,
    /// ActivityComplete, Celebration. Methods by name: the On... handlers, FeedBack,
    /// OnGameCompleteCall.
    static void bind(engine::TypeBuilder<UINController>& t);

    /// The pause panel; carries a TweenPosition.
    engine::ObjectRef gamePaused;
    /// The level-complete panel; carries a TweenPosition.
    engine::ObjectRef levelCompleted;
    /// The level-failed panel; carries a TweenPosition.
    engine::ObjectRef levelFailed;
    /// The in-level controls; hidden while the pause panel is up.
    engine::ObjectRef gamePlay;
    /// The rate-us panel; carries a TweenPosition.
    engine::ObjectRef RateUsPanel;
    /// The dimmed backdrop behind every panel.
    engine::ObjectRef BgPanel;
    /// "unlockedLevels" as read on the first frame.
    int unLockedLevels = 0;
    /// The level being played: "levelNumber" as read on the first frame, brought into the
    /// catalogue's range the way the level catalogue does when it picks what to play.
    int levelNo = 0;
    /// A panel is up; the frame poll does nothing meanwhile.
    bool isMessageShown = false;
    /// The pause button was used and the player has not resumed.
    bool isPaused = false;
    /// This scene has saved a completion (and advanced "levelNumber").
    bool isCompleted = false;
    /// Pause button presses since the scene started.
    int PauseCount = 0;
    /// The running value of "TotalLevelPlayed".
    int LevelCount = 0;
    /// The activity-complete marker; the activities activate it after each tool.
    engine::ObjectRef ActivityComplete;
    /// The celebration; the activities activate it after the last tool, and it calls
    /// OnGameCompleteCall once it has played.
    engine::ObjectRef Celebration;
    /// The controller of the current gameplay scene, set on its first frame.
    static inline engine::SceneSingleton<UINController> instance;
    /// Interstitial requests made from this scene.
    int interstitialAdsShown = 0;

    /// The pause button: raises the pause flag; the panel opens at the next poll. Ignored while a
    /// panel is up.
    void OnPauseClick();
    /// The pause panel's resume button: back to playing at time scale 1, sound restored.
    void OnResumeClick();
    /// A panel's menu button: clears the level flags and loads "UIMainMenu".
    void OnMenuClick();
    /// A panel's restart button: clears the level flags, takes back a saved level advance and
    /// reloads this scene.
    void OnRestartClick();
    /// The complete panel's next button: counts a level played and loads "UILevelSelection".
    void OnNextClick();
    /// The rate-us panel's rate button: remembers the rating and opens the complete panel.
    void OnRateUsClick();
    /// The rate-us panel's not-now button: opens the complete panel.
    void OnRateUsNo();
    /// Opens the level-complete panel.
    void OnComplete();
    /// Opens the store's more-games page.
    void OnMoreGamesClick();
    /// Opens the feedback mail link; no click sound.
    void FeedBack();
    /// Raises GamePlayValues::islevelCompleted.
    void OnGameCompleteCall();
    /// The interstitial of a won level, asked for on the way out of it.
    void ShowWinAd();

    /// Next and not-now lead onward, restart to the same level again, menu back.
    std::optional<gameplay::ButtonRoute> routeOf(std::string_view method, const engine::Arg& arg) const override;

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void showPause();
    void showCompletion();
    void showFailure();
    static constexpr const char* kPlacement = "GamePlay";
    /// The level screen's counted interstitial request.
    void interstitial();
    /// Menu or restart from a pause asks again, unless it is the level's first pause.
    void leaveFromPause();
    /// The steps menu and restart share after it: state cleared, time scale 1, panels hidden.
    void closePanels();
    void sendProgression(ByteBrewProgressionTypes type);
    void stopSound();
    void setActive(const engine::ObjectRef& object, const char* field, bool active);
    /// Plays the panel's TweenPosition forward, from its beginning when `fromStart`.
    void playPanelTween(const engine::ObjectRef& panel, const char* field, bool fromStart);
    void setTimeScale(float scale);
    /// The level the catalogue plays for the stored `stored` level number.
    int playedLevel(int stored) const;
};

}  // namespace snipwell
