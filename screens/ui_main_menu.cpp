/*
 * Runs the menu's panels, its sound switch and the way on to the next scene. The stored sound
 * setting is copied into soundOff at start, and that copy decides the button's sprite, the
 * direction of the toggle and whether ResumeSound may un-mute. update polls the back key and opens
 * the same exit panel as the exit button, with an ad request first. Play covers the menu at once
 * and leaves the ad and the load to a routine.
 */
#include "screens/ui_main_menu.h"

#include <string>

#include "core/android_store_manager.h"
#include "core/button_script.h"
#include "core/feedback_link.h"
#include "core/pref_keys.h"
#include "engine/assets/asset_codecs.h"
#include "engine/audio/audio_source.h"
#include "engine/base/app_services.h"
#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/keys.h"
#include "engine/reflect/type_builder.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween_position.h"
#include "engine/ui/image.h"
#include "screens/legal_links.h"
#include "screens/legal_pages.h"
#include "screens/screen_ads.h"

namespace snipwell {

void UIMainMenu::bind(engine::TypeBuilder<UIMainMenu>& t) {
    t.base<gameplay::RouteSource>();
    t.field("exitPanel", &UIMainMenu::exitPanel);
    t.field("loadingpanel", &UIMainMenu::loadingpanel);
    t.field("gamePanel", &UIMainMenu::gamePanel);
    t.field("ExitShown", &UIMainMenu::ExitShown);
    t.field("soundOff", &UIMainMenu::soundOff);
    t.field("SoundButton", &UIMainMenu::SoundButton);
    t.field("SoundOn", &UIMainMenu::SoundOn);
    t.field("SoundOff", &UIMainMenu::SoundOff);
    t.method("OnPlayClick", &UIMainMenu::OnPlayClick);
    t.method("ToggleSound", &UIMainMenu::ToggleSound);
    t.method("OnExitClick", &UIMainMenu::OnExitClick);
    t.method("OnNoClick", &UIMainMenu::OnNoClick);
    t.method("OnYesClick", &UIMainMenu::OnYesClick);
    t.method("FeedBack", &UIMainMenu::FeedBack);
    t.method("Privacypolicy", &UIMainMenu::Privacypolicy);
    t.method("OnMoreGamesClick", &UIMainMenu::OnMoreGamesClick);
    t.method("StopSound", &UIMainMenu::StopSound);
    t.method("ResumeSound", &UIMainMenu::ResumeSound);
}

void UIMainMenu::start() {
    screenAds(*this).topBanner(kPlacement);
    soundOff = readPref(world().prefs(), prefkey::kSound);
    showSoundFace();
    // Only the off state needs a pass here; with sound on, the sources keep the mute state they
    // were loaded with.
    if (soundOff != 0) StopSound();
    // ExitShown is also a scene field, so a loaded value must not block the back key.
    ExitShown = false;
}

void UIMainMenu::update() {
    // The flag keeps further presses from requesting another ad while the panel is up; OnNoClick
    // lowers it again.
    if (!ExitShown && world().system<engine::Keys>().keyDown(engine::Key::Back)) {
        interstitial();
        OnExitClick();
        ExitShown = true;
    }
}

void UIMainMenu::OnPlayClick() {
    setActive(loadingpanel, "loadingpanel", true);
    screenAds(*this).hideBigBanner();
    startRoutine(play());
}

engine::Routine UIMainMenu::play() {
    co_await engine::wait::seconds(1.0f);
    // Requested 1 s after the press, which leaves another 1.5 s before the scene changes.
    interstitial();
    co_await engine::wait::seconds(1.5f);
    world().scenes().loadScene("VehicleSelectionScene");
}

void UIMainMenu::interstitial() {
    // The count refers to the process-wide value, so it goes on rising when the menu is loaded
    // again instead of starting from 0.
    const AdCount count{*interstitialAdsShown, "AdsCountMainMenu"};
    screenAds(*this).interstitial(kPlacement, &count);
}

void UIMainMenu::ToggleSound() {
    engine::Prefs& prefs = world().prefs();
    if (soundOff != 0) {
        writePref(prefs, prefkey::kSound, kSoundOn);
        // Must be 0 before ResumeSound runs, which returns without un-muting while it is 1.
        soundOff = 0;
        showSoundFace();
        ResumeSound();
        ButtonScript::clickSound(world());
    } else {
        // The click comes before the setting changes here and after it in the other branch, so
        // both times it is requested while the stored setting is on.
        ButtonScript::clickSound(world());
        writePref(prefs, prefkey::kSound, kSoundOff);
        soundOff = 1;
        showSoundFace();
        StopSound();
    }
}

void UIMainMenu::OnExitClick() {
    setActive(exitPanel, "exitPanel", true);
    playTween(0);
    setActive(gamePanel, "gamePanel", false);
    setActive(exitPanel, "exitPanel", true);
}

void UIMainMenu::OnNoClick() {
    playTween(1);
    setActive(exitPanel, "exitPanel", false);
    setActive(gamePanel, "gamePanel", true);
    ExitShown = false;
}

void UIMainMenu::OnYesClick() {
    world().app().quit();
}

void UIMainMenu::FeedBack() {
    openFeedbackMail(world().app());
}

void UIMainMenu::Privacypolicy() {
    openPage(*this, legal_pages::kPrivacyPolicyUrl);
}

void UIMainMenu::OnMoreGamesClick() {
    AndroidStoreManager::GetInstance().OpenMoreAppsLink(world().app());
}

void UIMainMenu::StopSound() {
    muteAll(true);
}

void UIMainMenu::ResumeSound() {
    if (soundOff == 1) return;
    muteAll(false);
}

void UIMainMenu::muteAll(bool mute) {
    // The list is rebuilt on each pass and holds just the sources found this time. A source that
    // appears later is not touched until the next pass.
    temp.clear();
    for (engine::AudioSource* source : world().findComponents<engine::AudioSource>()) {
        source->setMute(mute);
        temp.emplace_back(source);
    }
}

void UIMainMenu::showSoundFace() {
    engine::Image* button = SoundButton.get();
    if (!button) {
        logError("SoundButton is not set");
        return;
    }
    // Any value other than 0 shows the off sprite, the same test that start and ToggleSound use.
    button->sprite = soundOff != 0 ? SoundOff : SoundOn;
}

std::optional<gameplay::ButtonRoute> UIMainMenu::routeOf(std::string_view method, const engine::Arg&) const {
    if (method == "OnPlayClick") return gameplay::ButtonRoute{gameplay::RouteKind::Onward};
    return std::nullopt;
}

void UIMainMenu::setActive(const engine::ObjectRef& object, const char* field, bool active) {
    if (engine::GameObject* o = object.get())
        o->setActive(active);
    else
        logError(std::string(field) + " is not set");
}

void UIMainMenu::playTween(size_t index) {
    engine::GameObject* panel = exitPanel.get();
    if (!panel) return;  // reported by setActive
    // The two tweens are told apart by position: 0 is played on opening, 1 on declining. A panel
    // without a tween at that index is left as it is, with no log entry. Rewinding first lets the
    // same tween run in full each time the panel is used.
    if (engine::TweenPosition* tween = engine::tweenAt(*panel, index)) {
        tween->resetToBeginning();
        tween->playForward();
    }
}

}  // namespace snipwell
