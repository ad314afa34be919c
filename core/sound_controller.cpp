/*
 * Applies the sound setting to the scene by muting and unmuting audio sources, and plays loops and
 * single cues on request. start() reads the setting into soundOff, finds two sources among the
 * object's children and mutes the scene if sound is off. From then on soundOff steers everything:
 * StopSound() and ResumeSound() test it to tell a temporary silence from the player's choice, so
 * ToggleSound() must change it before calling either. Both collect the sources into the shared
 * list temp on each call.
 */
#include "core/sound_controller.h"

#include <string>

#include "core/button_script.h"
#include "core/pref_keys.h"
#include "engine/assets/asset_codecs.h"
#include "engine/base/console.h"
#include "engine/core/component_walk.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"

namespace snipwell {

void SoundController::bind(engine::TypeBuilder<SoundController>& t) {
    t.field("faild", &SoundController::faild);
    t.field("complete", &SoundController::complete);
    t.field("FailedClip", &SoundController::FailedClip);
    t.field("CompleteClip", &SoundController::CompleteClip);
    t.field("Looper", &SoundController::Looper);
    t.field("Oneshot", &SoundController::Oneshot);
    t.field("SoundButton", &SoundController::SoundButton);
    t.field("SoundOn", &SoundController::SoundOn);
    t.field("SoundOff", &SoundController::SoundOff);
    t.field("Scissor", &SoundController::Scissor);
    t.field("HairDryer", &SoundController::HairDryer);
    t.field("Shower", &SoundController::Shower);
    t.field("ThinkingBubble", &SoundController::ThinkingBubble);
    t.field("waterSprayBottle", &SoundController::waterSprayBottle);
    t.field("ActivityComplete", &SoundController::ActivityComplete);
    t.field("ShavingMachine", &SoundController::ShavingMachine);
    t.method("StopSound", &SoundController::StopSound);
    t.method("ResumeSound", &SoundController::ResumeSound);
    t.method("ToggleSound", &SoundController::ToggleSound);
    t.method("PauseLooper", &SoundController::PauseLooper);
    t.method("Startplay", &SoundController::Startplay);
}

void SoundController::start() {
    // Any stored value but 0 means off, so the face, the passes and the click always agree.
    soundOff = readPref(world().prefs(), prefkey::kSound) == kSoundOn ? 0 : 1;
    instance = this;
    // Room for every source of the level, so the passes that pause or end it allocate nothing.
    size_t sources = 0;
    engine::forEachComponent<engine::AudioSource>(
        world(), [&](engine::AudioSource&) { ++sources; }, true);
    // Later passes clear and refill temp, and clearing a vector keeps its capacity.
    temp.reserve(sources);

    const struct {
        bool set;
        const char* name;
    } required[] = {{static_cast<bool>(faild), "faild"},
                    {static_cast<bool>(complete), "complete"},
                    {static_cast<bool>(Looper), "Looper"},
                    {static_cast<bool>(Oneshot), "Oneshot"},
                    {static_cast<bool>(SoundButton), "SoundButton"}};
    // A missing reference is reported but does not stop the start; the uses further on check for
    // it again.
    for (const auto& r : required)
        if (!r.set) logError(std::string(r.name) + " is not set");

    if (faild) faild->clip = FailedClip;
    if (complete) complete->clip = CompleteClip;
    // These two are found by position, so reordering the object's children in the scene changes
    // which sources they are.
    backGroundSound = childSource(1, "backGroundSound");
    Button = childSource(0, "Button");

    if (soundOff == 0) {
        showFace(SoundOn);
    } else {
        showFace(SoundOff);
        // soundOff is already 1 here, so this mutes the button and the cues as well.
        StopSound();
    }
}

// Returns null, after an error line naming the field, when the child or its AudioSource is
// missing.
engine::AudioSource* SoundController::childSource(size_t index, const char* field) {
    if (index >= gameObject().childCount()) {
        logError(field + std::string(" needs child ") + std::to_string(index) + ", but the object has " +
                 std::to_string(gameObject().childCount()) + " children");
        return nullptr;
    }
    engine::GameObject* child = gameObject().child(index);
    engine::AudioSource* source = child->getComponent<engine::AudioSource>();
    if (!source)
        logError(field + std::string(": child ") + std::to_string(index) + " '" + child->name() +
                 "' has no AudioSource");
    return source;
}

void SoundController::showFace(const engine::SpriteRef& face) {
    if (engine::Image* image = SoundButton.get()) image->sprite = face;
}

// Rebuilds temp from scratch, since sources may have come or gone since the last pass; disabled
// sources are left out.
void SoundController::collectActiveSources() {
    temp.clear();
    engine::forEachComponent<engine::AudioSource>(world(), [this](engine::AudioSource& source) {
        if (source.enabled()) temp.emplace_back(&source);
    });
}

// Replaces whatever clip the looper had; whether it repeats is not set here.
void SoundController::PlayLoop(const engine::ClipRef& clip) {
    if (engine::AudioSource* looper = Looper.get()) {
        looper->clip = clip;
        looper->play();
    }
}

void SoundController::PauseLooper() {
    if (engine::AudioSource* looper = Looper.get()) looper->pause();
}

void SoundController::PlayOne(const engine::ClipRef& clip) {
    if (engine::AudioSource* oneshot = Oneshot.get()) oneshot->playOneShot(clip);
}

// Serves two cases. With the setting on, it is a temporary silence that leaves the button and the
// two result cues audible; with it off, everything it reaches is muted.
void SoundController::StopSound() {
    // Handled apart from the walk, which would pass over the music if its source were disabled.
    if (engine::AudioSource* music = backGroundSound.get()) music->setMute(true);
    collectActiveSources();
    for (const auto& source : temp) source->setMute(true);
    // Has to follow the loop above, which may just have muted these three.
    if (soundOff == 0)
        for (const auto* keep : {&Button, &faild, &complete})
            if (engine::AudioSource* source = keep->get()) source->setMute(false);
}

void SoundController::ResumeSound() {
    // Ending a temporary silence must not bring sound back for a player who has switched it off.
    if (soundOff != 0) return;
    if (engine::AudioSource* music = backGroundSound.get()) music->setMute(false);
    collectActiveSources();
    for (const auto& source : temp) source->setMute(false);
}

// The order of steps differs by direction, because the click reads the stored setting while the
// passes read soundOff.
void SoundController::ToggleSound() {
    if (soundOff != 0) {
        writePref(world().prefs(), prefkey::kSound, kSoundOn);
        showFace(SoundOn);
        // Must precede ResumeSound(), which returns at once while soundOff is not 0.
        soundOff = 0;
        ResumeSound();
        ButtonScript::clickSound(world());
    } else {
        // Requested before the off value is stored; afterwards Click() would return without
        // playing.
        ButtonScript::clickSound(world());
        writePref(world().prefs(), prefkey::kSound, kSoundOff);
        // Must precede StopSound(), or the button and the cues would be unmuted again at its end.
        soundOff = 1;
        showFace(SoundOff);
        StopSound();
    }
}

// Returns the world's time to normal speed; it touches no audio source.
void SoundController::Startplay() {
    world().setTimeScale(1.0f);
}

}  // namespace snipwell
