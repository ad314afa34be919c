/*
 * Tracks each sounding clip as a voice, moves the voices along by frame time and mirrors changes
 * on the backend when there is one. A source has at most one clip voice and any number of
 * one-shots, all in one list and matched by the source's address. beforeUpdate drives advance,
 * which steps each voice and drops those that ended or lost their source.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// A voice that comes within this of its clip's end has ended: fixed frame steps do not add up
// to a clip length exactly.
constexpr double kEndSlack = 1e-6;
}  // namespace

AudioMixer::AudioMixer(World& /*world*/) {
    // Room for the sounds a level plays at once from the start.
    voices_.reserve(32);
}
AudioMixer::~AudioMixer() = default;

void AudioMixer::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
}

// Reads the source's volume on each call, so a voice never holds a stale one; only the backend has
// to be told, through mixChanged. A source at 0.5 with a one-shot scaled by 0.5 gives 0.25.
float AudioMixer::effectiveVolume(const Voice& v) {
    const AudioSource* s = v.source.get();
    return s ? s->volume() * v.volumeScale : 0.0f;
}

void AudioMixer::stopVoice(const Voice& v) {
    if (backend_) backend_->stop(v.id);
}

std::vector<VoiceInfo> AudioMixer::voices() const {
    std::vector<VoiceInfo> out;
    for (const Voice& v : voices_) {
        const AudioSource* s = v.source.get();
        if (!s) continue;
        out.push_back({s, v.clip.name(), v.position, v.oneShot, v.paused, s->mute(), effectiveVolume(v)});
    }
    return out;
}

bool AudioMixer::isAudible(std::string_view clipName) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) {
        const AudioSource* s = v.source.get();
        return s && !v.paused && !s->mute() && effectiveVolume(v) > 0.0f && v.clip.name() == clipName;
    });
}

void AudioMixer::beforeUpdate(World& world) {
    advance(world.time().unscaledDeltaTime);
}

// Compacts in place and keeps the order: with A ended and B and C going on, B moves to index 0, C
// to 1, and the list shrinks to 2. An ended voice is reported to the backend before its slot is
// overwritten.
void AudioMixer::advance(double seconds) {
    size_t kept = 0;
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (step(v, seconds)) {
            if (kept != i) voices_[kept] = std::move(v);
            ++kept;
        } else {
            stopVoice(v);
        }
    }
    voices_.resize(kept);
}

bool AudioMixer::step(Voice& v, double seconds) {
    const AudioSource* s = v.source.get();
    if (!s) return false;
    // A changed loop flag is picked up here, even while the voice is paused. One-shots ignore the
    // source's flag and keep loop false, so they end at their length.
    if (!v.oneShot && v.loop != s->loop) {
        v.loop = s->loop;
        if (backend_) backend_->setLoop(v.id, v.loop);
    }
    if (v.paused) return true;
    v.position += seconds;
    const double length = v.clip->seconds;
    if (v.position < length - kEndSlack) return true;
    // A looping clip of length 0 ends too, as there is no length to wrap by.
    if (!v.loop || length <= 0.0) return false;
    // Carries the overshoot into the next round: a 0.4 s clip at 0.39 that moves on by 0.02
    // continues at 0.01.
    v.position = std::fmod(v.position, length);
    // fmod leaves a position within the slack before the end where it is, such as 0.3999999 of
    // 0.4, so that one is set to the start by hand.
    if (v.position > length - kEndSlack) v.position = 0.0;
    return true;
}

// The source must have a clip, since it is dereferenced for the backend and in step;
// AudioSource::play tests this before calling.
void AudioMixer::play(AudioSource& source) {
    // The source's clip replaces its previous playback; its one-shots go on.
    auto same = [&](const Voice& v) { return !v.oneShot && v.source.get() == &source; };
    for (const Voice& v : voices_)
        if (same(v)) stopVoice(v);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), same), voices_.end());
    Voice v;
    // Ids count up and are not reused, so the new voice cannot be mistaken for the one just
    // stopped.
    v.id = nextId_++;
    v.source = &source;
    v.clip = source.clip;
    v.loop = source.loop;
    voices_.push_back(v);
    if (backend_) backend_->play(v.id, *v.clip, v.loop, effectiveVolume(v), source.mute());
}

void AudioMixer::playOneShot(AudioSource& source, const ClipRef& clip, float volumeScale) {
    Voice v;
    v.id = nextId_++;
    v.source = &source;
    v.clip = clip;
    v.oneShot = true;
    v.volumeScale = volumeScale;
    voices_.push_back(v);
    if (backend_) backend_->playOneShot(v.id, *v.clip, effectiveVolume(v), source.mute());
}

void AudioMixer::pause(AudioSource& source) {
    for (Voice& v : voices_)
        if (v.source.get() == &source && !v.paused) {
            v.paused = true;
            if (backend_) backend_->pause(v.id);
        }
}

void AudioMixer::unPause(AudioSource& source) {
    for (Voice& v : voices_)
        if (v.source.get() == &source && v.paused) {
            v.paused = false;
            if (backend_) backend_->resume(v.id);
        }
}

void AudioMixer::stop(AudioSource& source) {
    auto mine = [&](const Voice& v) { return v.source.get() == &source; };
    for (const Voice& v : voices_)
        if (mine(v)) stopVoice(v);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), mine), voices_.end());
}

void AudioMixer::mixChanged(AudioSource& source) {
    if (!backend_) return;
    for (const Voice& v : voices_)
        if (v.source.get() == &source) {
            backend_->setMuted(v.id, source.mute());
            backend_->setVolume(v.id, effectiveVolume(v));
        }
}

bool AudioMixer::isPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return !v.oneShot && !v.paused && v.source.get() == &source; });
}

}  // namespace engine
