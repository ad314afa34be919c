/*
 * Plays the engine's voices through SDL_mixer: long clips on the single music stream, the rest as
 * decoded chunks on mixing channels. start() picks the route and records a Voice, which the later
 * calls look up through find(). channelOwner_ and streamOwner_ name the voice last given each
 * output, 0 meaning none, so a voice that lost its channel cannot disturb the new owner. Loaded
 * files stay cached by name until destruction, and update() restarts looping voices that have run
 * out.
 */
#include "frontend/sdl/mixer_backend.h"

#include <algorithm>
#include <cmath>

#include <SDL_mixer.h>

#include "engine/assets/audio_clip.h"
#include "engine/base/console.h"

namespace frontend {

namespace {
constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 64;
}  // namespace

MixerBackend::MixerBackend(std::filesystem::path assetsDir, engine::Console& console)
    : assetsDir_(std::move(assetsDir)), console_(console) {
    // Sized by what the mixer really allocated, so a channel number it returns is a valid index
    // here.
    channelOwner_.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
    voices_.reserve(kMaxChannels);
}

MixerBackend::~MixerBackend() {
    // Playback stops first, so nothing is still being mixed from the data freed below.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    for (auto& [file, m] : streams_)
        if (m) Mix_FreeMusic(m);
}

// A failed load is cached as null too, so the file is not tried again as a stream.
Mix_Music* MixerBackend::stream(const engine::AudioClip& clip) {
    auto it = streams_.find(clip.file);
    if (it != streams_.end()) return it->second;
    const std::filesystem::path path = assetsDir_ / clip.file;
    // A file that cannot be streamed is still tried as a decoded clip, which reports it.
    return streams_.emplace(clip.file, Mix_LoadMUS(path.c_str())).first->second;
}

bool MixerBackend::startStream(engine::VoiceId id, const engine::AudioClip& clip, bool loop, float volume, bool muted) {
    // Ownership lasts until the owner is stopped or started again, not just until the sound ends.
    // Meanwhile another long clip gets false here, and start() plays it as a decoded chunk
    // instead.
    if (clip.file.empty() || clip.seconds < kStreamSeconds || (streamOwner_ != 0 && streamOwner_ != id)) return false;
    Mix_Music* m = stream(clip);
    if (!m || Mix_PlayMusic(m, loop ? -1 : 0) != 0) return false;
    Voice v{id, kStreamChannel, nullptr, m, volume, muted, loop, false};
    applyVolume(v);
    streamOwner_ = id;
    forget(id);
    voices_.push_back(v);
    return true;
}

Mix_Chunk* MixerBackend::chunk(const engine::AudioClip& clip) {
    if (clip.file.empty()) return nullptr;
    auto it = chunks_.find(clip.file);
    if (it != chunks_.end()) return it->second;
    const std::filesystem::path path = assetsDir_ / clip.file;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c)
        console_.error("clip '" + clip.name + "': cannot read '" + path.string() + "' (" + Mix_GetError() +
                       "); it stays silent");
    // Failures are stored as well: the error appears once per file, and later plays of it return
    // null silently.
    chunks_.emplace(clip.file, c);
    return c;
}

// Returns the voice only while it still owns its output. If its channel has gone to another voice,
// the entry is erased and the result is null, so a pause or volume change cannot reach someone
// else's sound. The pointer goes stale as soon as voices_ changes.
MixerBackend::Voice* MixerBackend::find(engine::VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return nullptr;
    const int ch = it->channel;
    if (ch == kStreamChannel) return streamOwner_ == id ? &*it : nullptr;
    if (ch < 0 || static_cast<size_t>(ch) >= channelOwner_.size() || channelOwner_[static_cast<size_t>(ch)] != id) {
        voices_.erase(it);
        return nullptr;
    }
    return &*it;
}

void MixerBackend::forget(engine::VoiceId id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

// Makes the same ownership check as find() for channels, but leaves a stale entry in place because
// it is const.
int MixerBackend::channelOf(engine::VoiceId voice) const {
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return -1;
    const int ch = it->channel;
    return ch >= 0 && channelOwner_[static_cast<size_t>(ch)] == voice ? ch : -1;
}

void MixerBackend::applyVolume(const Voice& v) {
    const float volume = v.muted ? 0.0f : std::clamp(v.volume, 0.0f, 1.0f);
    // With MIX_MAX_VOLUME at 128, a volume of 0.5 gives level 64, and 1.7 is clamped to 1 and
    // gives 128.
    const int level = static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
    if (v.channel == kStreamChannel)
        Mix_VolumeMusic(level);
    else
        Mix_Volume(v.channel, level);
}

void MixerBackend::start(engine::VoiceId id, const engine::AudioClip& clip, bool loop, float volume, bool muted) {
    if (streamOwner_ == id) {
        // The voice starts again, perhaps with another clip: the stream is free for it.
        Mix_HaltMusic();
        streamOwner_ = 0;
    }
    if (startStream(id, clip, loop, volume, muted)) return;
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    // Channel -1 asks for any free one; a loop count of -1 repeats endlessly and 0 plays once.
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    // No channel is free: double them, from 16 to 32 to 64 at most, and try once more.
    if (ch < 0 && channelOwner_.size() < static_cast<size_t>(kMaxChannels)) {
        channelOwner_.assign(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(channelOwner_.size()) * 2)), 0);
        // assign() has just zeroed every owner, so they are restored from voices_. Without this,
        // find() would discard voices that are still playing.
        for (const Voice& v : voices_)
            if (v.channel >= 0 && static_cast<size_t>(v.channel) < channelOwner_.size())
                channelOwner_[static_cast<size_t>(v.channel)] = v.id;
        ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    }
    if (ch < 0) return;  // more sounds at once than channels: this one is dropped
    // Volume right after starting: a few samples at the previous volume are inaudible.
    Voice v{id, ch, c, nullptr, volume, muted, loop, false};
    applyVolume(v);
    channelOwner_[static_cast<size_t>(ch)] = id;
    // The voice had one channel at most, and whoever had this channel before has lost it.
    std::erase_if(voices_, [&](const Voice& o) { return o.id == id || o.channel == ch; });
    voices_.push_back(v);
}

void MixerBackend::play(engine::VoiceId voice, const engine::AudioClip& clip, bool loop, float volume, bool muted) {
    start(voice, clip, loop, volume, muted);
}

void MixerBackend::playOneShot(engine::VoiceId voice, const engine::AudioClip& clip, float volume, bool muted) {
    start(voice, clip, false, volume, muted);
}

void MixerBackend::pause(engine::VoiceId voice) {
    if (Voice* v = find(voice)) {
        if (v->channel == kStreamChannel)
            Mix_PauseMusic();
        else
            Mix_Pause(v->channel);
        v->paused = true;
    }
}

void MixerBackend::resume(engine::VoiceId voice) {
    if (Voice* v = find(voice)) {
        if (v->channel == kStreamChannel)
            Mix_ResumeMusic();
        else
            Mix_Resume(v->channel);
        v->paused = false;
    }
}

void MixerBackend::stop(engine::VoiceId voice) {
    if (Voice* v = find(voice)) {
        if (v->channel == kStreamChannel) {
            Mix_HaltMusic();
            streamOwner_ = 0;
        } else {
            Mix_HaltChannel(v->channel);
            channelOwner_[static_cast<size_t>(v->channel)] = 0;
        }
    }
    // Needed even when find() gave null, since it does not erase a stream entry that has lost the
    // stream.
    forget(voice);
}

void MixerBackend::setLoop(engine::VoiceId voice, bool loop) {
    // A playing channel keeps the loop count it started with; a looping one that should stop
    // looping is halted by the engine's stop at the clip's end.
    if (Voice* v = find(voice)) v->loop = loop;
}

void MixerBackend::setMuted(engine::VoiceId voice, bool muted) {
    if (Voice* v = find(voice)) {
        // Only the flag changes and v->volume is kept, so unmuting brings back the earlier level.
        v->muted = muted;
        applyVolume(*v);
    }
}

void MixerBackend::setVolume(engine::VoiceId voice, float volume) {
    if (Voice* v = find(voice)) {
        v->volume = volume;
        applyVolume(*v);
    }
}

void MixerBackend::update() {
    for (Voice& v : voices_) {
        // A paused voice is left alone so that it stays silent until resume().
        if (!v.loop || v.paused) continue;
        if (v.channel == kStreamChannel) {
            if (streamOwner_ == v.id && !Mix_PlayingMusic() && Mix_PlayMusic(v.music, -1) == 0) applyVolume(v);
            continue;
        }
        // Another voice has this channel now; restarting the loop would cut off its sound.
        if (channelOwner_[static_cast<size_t>(v.channel)] != v.id) continue;
        if (Mix_Playing(v.channel)) continue;
        // Reached, for example, when setLoop() turned looping on during a single pass: once that
        // pass ends, the chunk starts again on the same channel, now endlessly.
        if (Mix_PlayChannel(v.channel, v.chunk, -1) >= 0) applyVolume(v);
    }
}

}  // namespace frontend
