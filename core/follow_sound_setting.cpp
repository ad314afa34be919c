/*
 * Copies the stored sound setting into the mute flag of each audio source on its own object
 * whenever onEnable() runs. Sources on child objects are not visited, and a setting changed while
 * the object stays enabled is picked up only at the next enable.
 */
#include "core/follow_sound_setting.h"

#include "core/pref_keys.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"

namespace snipwell {

void FollowSoundSetting::bind(engine::TypeBuilder<FollowSoundSetting>&) {}

void FollowSoundSetting::onEnable() {
    // Any stored value but 0 means off, as for the sound controller.
    const bool off = readPref(world().prefs(), prefkey::kSound) != kSoundOn;
    bool any = false;
    for (const auto& c : gameObject().components())
        if (auto* source = c->type().as<engine::AudioSource>(*c); source && !c->isBeingDestroyed()) {
            source->setMute(off);
            any = true;
        }
    if (!any) logError("the object has no AudioSource");
}

}  // namespace snipwell
