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
    const auto sources = gameObject().getComponents<engine::AudioSource>();
    if (sources.empty()) logError("the object has no AudioSource");
    for (engine::AudioSource* source : sources) source->setMute(off);
}

}  // namespace snipwell
