/*
 * Plays the click clip through the audio source found on the script's own object. start() looks
 * that source up and publishes the script in `instance`; clickSound() goes through `instance` to
 * Click(), which reads the stored setting anew on each click, so a change counts from the next
 * one.
 */
#include "core/button_script.h"

#include "core/pref_keys.h"
#include "engine/assets/asset_codecs.h"
#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"

namespace snipwell {

void ButtonScript::bind(engine::TypeBuilder<ButtonScript>& t) {
    t.field("clip", &ButtonScript::clip);
    t.method("Click", &ButtonScript::Click);
}

void ButtonScript::start() {
    audio = getComponent<engine::AudioSource>();
    // Missing parts are only reported; the script still registers itself below, and Click() checks
    // both again.
    if (!audio) logError("the object has no AudioSource, so clicks are silent");
    if (!clip) logError("clip is not set, so clicks are silent");
    instance = this;
}

void ButtonScript::Click() {
    if (readPref(world().prefs(), prefkey::kSound) != kSoundOn) return;
    if (engine::AudioSource* source = audio.get(); source && clip) source->playOneShot(clip);
}

void ButtonScript::clickSound(engine::World& world) {
    if (ButtonScript* script = instance.get())
        script->Click();
    else
        world.console().error("button click: no ButtonScript has started in the loaded scenes, so it is silent");
}

}  // namespace snipwell
