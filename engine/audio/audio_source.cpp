/*
 * Connects a sound source on a scene object to the world's AudioMixer. The source keeps its clip,
 * flags, mute and volume, while the mixer holds the voices, so playback calls pass the source on
 * to it, and only while the component is active and enabled. Enabling may start the clip, and
 * disabling stops everything the source plays.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/asset_codecs.h"
#include "engine/audio/audio_mixer.h"
#include "engine/base/console.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"

namespace engine {

// Mute and volume are bound through their setters, so a value set by name is clamped and reaches
// the mixer; the plain fields are written directly.
void AudioSource::bind(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip);
    t.field("loop", &AudioSource::loop);
    t.property("mute", &AudioSource::setMute);
    t.property("volume", &AudioSource::setVolume);
    t.field("playOnAwake", &AudioSource::playOnAwake);
    t.method("Play", &AudioSource::play);
    t.method("Pause", &AudioSource::pause);
    t.method("UnPause", &AudioSource::unPause);
    t.method("Stop", &AudioSource::stop);
}

void AudioSource::setMute(bool mute) {
    if (mute_ == mute) return;
    mute_ = mute;
    // Scene values arrive before the component is in a world with a mixer worth telling.
    if (isActiveAndEnabled()) world().system<AudioMixer>().mixChanged(*this);
}

void AudioSource::setVolume(float volume) {
    // NaN needs its own test because clamp would let it through, and NaN never equals the stored
    // value. A volume of 1.7 becomes 1, and a later 3 then counts as no change.
    const float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (volume_ == v) return;
    volume_ = v;
    if (isActiveAndEnabled()) world().system<AudioMixer>().mixChanged(*this);
}

bool AudioSource::canPlay(const char* what) {
    if (isActiveAndEnabled()) return true;
    logError(std::string("cannot ") + what + " while disabled or inactive");
    return false;
}

void AudioSource::play() {
    // The clip is tested first, so a source without one stays silent in the log even when
    // disabled.
    if (!clip || !canPlay("play")) return;
    world().system<AudioMixer>().play(*this);
}

void AudioSource::pause() {
    if (isActiveAndEnabled()) world().system<AudioMixer>().pause(*this);
}

void AudioSource::unPause() {
    if (isActiveAndEnabled()) world().system<AudioMixer>().unPause(*this);
}

void AudioSource::stop() {
    if (isActiveAndEnabled()) world().system<AudioMixer>().stop(*this);
}

void AudioSource::playOneShot(const ClipRef& oneShot, float volumeScale) {
    if (!oneShot) {
        logError("playOneShot without a clip");
        return;
    }
    if (!canPlay("play a one-shot")) return;
    const float scale = std::isnan(volumeScale) ? 0.0f : std::clamp(volumeScale, 0.0f, 1.0f);
    world().system<AudioMixer>().playOneShot(*this, oneShot, scale);
}

bool AudioSource::isPlaying() const {
    return isActiveAndEnabled() && world().system<AudioMixer>().isPlaying(*this);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    // Calls the mixer directly, since stop() does nothing unless the source counts as active and
    // enabled.
    world().system<AudioMixer>().stop(*this);
}

}  // namespace engine
