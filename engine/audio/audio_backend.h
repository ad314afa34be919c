#pragma once
// Where the mixer's voices become sound. The mixer keeps the time and decides when voices start,
// pause and end, so the game behaves the same with or without a device; a backend only mirrors
// those decisions on real output (e.g. SDL_mixer in the window build). Headless runs have none.

#include <cstdint>

namespace engine {

struct AudioClip;

/// Identifies one playing sound: a source's clip or one of its one-shots.
using VoiceId = uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// A source's clip starts from its beginning.
    virtual void play(VoiceId voice, const AudioClip& clip, bool loop, float volume, bool muted) = 0;
    /// A clip played once on top of what the source already plays.
    virtual void playOneShot(VoiceId voice, const AudioClip& clip, float volume, bool muted) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    /// Also sent when a voice reaches the end of its clip, so a backend may forget it.
    virtual void stop(VoiceId voice) = 0;
    virtual void setLoop(VoiceId voice, bool loop) = 0;
    virtual void setMuted(VoiceId voice, bool muted) = 0;
    /// Effective volume in [0, 1] (the source's volume times a one-shot's scale).
    virtual void setVolume(VoiceId voice, float volume) = 0;
};

}  // namespace engine
