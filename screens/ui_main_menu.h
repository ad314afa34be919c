#pragma once
// The main menu: play (a loading cover, then the character selection 2.5 s of game time later),
// the sound toggle with its own mute pass over every audio source, the exit confirmation (opened by
// the device's back key once, until declined), the feedback mail, the privacy policy and the
// store's more-games page.

#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/process_state.h"
#include "engine/core/routine.h"
#include "gameplay/autoplay/button_route.h"

namespace engine {
template <class T>
class TypeBuilder;
class AudioSource;
class Image;
}  // namespace engine

namespace snipwell {

class UIMainMenu : public engine::Component, public gameplay::RouteSource {
public:
    /// Scene fields: exitPanel, loadingpanel, gamePanel, ExitShown, soundOff, SoundButton, SoundOn,
    /// SoundOff. Methods by name: OnPlayClick, ToggleSound, OnExitClick, OnNoClick, OnYesClick,
    /// FeedBack, Privacypolicy, OnMoreGamesClick, StopSound, ResumeSound.
    static void bind(engine::TypeBuilder<UIMainMenu>& t);

    /// The exit confirmation; its first TweenPosition opens it, the second plays on declining.
    engine::ObjectRef exitPanel;
    /// The loading cover shown once play is pressed.
    engine::ObjectRef loadingpanel;
    /// The menu's main panel; hidden while the exit panel is up.
    engine::ObjectRef gamePanel;
    /// The back key opened the exit panel and it has not been declined since.
    bool ExitShown = false;
    /// 1 while sound is off: a copy of "Sound".
    int soundOff = 0;
    engine::ComponentRef<engine::Image> SoundButton;
    engine::SpriteRef SoundOn;
    engine::SpriteRef SoundOff;
    /// The audio sources of the last mute or un-mute pass.
    std::vector<engine::ComponentRef<engine::AudioSource>> temp;
    /// Interstitial requests made from the main menu since the process started.
    static inline engine::ProcessValue<int> interstitialAdsShown{0};

    void OnPlayClick();
    void ToggleSound();
    void OnExitClick();
    void OnNoClick();
    void OnYesClick();
    void FeedBack();
    void Privacypolicy();
    void OnMoreGamesClick();
    /// Mutes every active audio source in the loaded scenes.
    void StopSound();
    /// Un-mutes every active audio source, unless sound is off.
    void ResumeSound();

    std::optional<gameplay::ButtonRoute> routeOf(std::string_view method, const engine::Arg& arg) const override;

protected:
    void start() override;
    void update() override;

private:
    static constexpr const char* kPlacement = "MainMenu";
    engine::Routine play();
    void interstitial();
    void muteAll(bool mute);
    void showSoundFace();
    void setActive(const engine::ObjectRef& object, const char* field, bool active);
    void playTween(size_t index);
};

}  // namespace snipwell
