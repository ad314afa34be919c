#pragma once
// Sound through SDL_mixer: each voice of the engine's mixer plays on a mixer channel of its own.
// The engine keeps the time; this only mirrors its decisions. Clip files (WAV or OGG, named by
// the manifest) are decoded on first play and kept; a long clip (music) is instead streamed from
// its file through the mixer's one music stream while that is free, since decoded it would hold
// megabytes. A clip that cannot be read is reported once and its voices stay silent. Needs an open SDL_mixer device
// (SdlSession::audioReady()). Once a clip is loaded, playing it allocates nothing.

#include <cstddef>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {
class Console;
}

namespace frontend {

class MixerBackend : public engine::AudioBackend {
public:
    MixerBackend(std::filesystem::path assetsDir, engine::Console& console);
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    void play(engine::VoiceId voice, const engine::AudioClip& clip, bool loop, float volume, bool muted) override;
    void playOneShot(engine::VoiceId voice, const engine::AudioClip& clip, float volume, bool muted) override;
    void pause(engine::VoiceId voice) override;
    void resume(engine::VoiceId voice) override;
    void stop(engine::VoiceId voice) override;
    void setLoop(engine::VoiceId voice, bool loop) override;
    void setMuted(engine::VoiceId voice, bool muted) override;
    void setVolume(engine::VoiceId voice, float volume) override;

    /// Once a frame: a voice switched to looping after its channel had already run out starts its
    /// clip again.
    void update();

    /// Voices with a channel now.
    size_t activeVoices() const { return voices_.size(); }
    /// The mixer channel a voice plays on, -1 for none (and for the streamed voice).
    int channelOf(engine::VoiceId voice) const;
    /// Whether the voice plays through the music stream.
    bool streams(engine::VoiceId voice) const { return voice != 0 && streamOwner_ == voice; }
    /// Clips decoded or opened for streaming (or tried).
    size_t loadedClips() const { return chunks_.size() + streams_.size(); }

    /// Clips at least this long (by the manifest) are streamed.
    static constexpr float kStreamSeconds = 8.0f;

private:
    struct Voice {
        engine::VoiceId id = 0;
        int channel = -1;  ///< kStreamChannel for the streamed voice
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
        float volume = 1.0f;
        bool muted = false;
        bool loop = false;
        bool paused = false;
    };

    static constexpr int kStreamChannel = -2;

    Mix_Chunk* chunk(const engine::AudioClip& clip);
    Mix_Music* stream(const engine::AudioClip& clip);
    /// Starts the clip on the music stream; false when it is taken or the file cannot be streamed.
    bool startStream(engine::VoiceId id, const engine::AudioClip& clip, bool loop, float volume, bool muted);
    void start(engine::VoiceId id, const engine::AudioClip& clip, bool loop, float volume, bool muted);
    /// The voice's channel, when the voice still owns it.
    Voice* find(engine::VoiceId id);
    void forget(engine::VoiceId id);
    void applyVolume(const Voice& v);

    std::filesystem::path assetsDir_;
    engine::Console& console_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;   // by file; null for a file that failed
    std::unordered_map<std::string, Mix_Music*> streams_;  // by file; null for a file that failed
    engine::VoiceId streamOwner_ = 0;                      // voice on the music stream, 0 for none
    // At most one a channel, in storage kept for all channels: starting a sound allocates nothing.
    std::vector<Voice> voices_;
    std::vector<engine::VoiceId> channelOwner_;  // voice playing on each channel, 0 for none
};

}  // namespace frontend
