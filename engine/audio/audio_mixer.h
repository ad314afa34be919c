#pragma once
// The world's sound bookkeeping. It keeps every voice (a source's clip or one-shot), advances
// them before each frame's update by the unscaled frame time (sound plays on while the game is
// paused at time scale 0), ends non-looping clips at their length and tells the backend, if any,
// about every change. Tests ask it what is audible.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/object_ref.h"
#include "engine/core/world_system.h"

namespace engine {

class AudioSource;
class World;

/// A voice as tests and tools see it.
struct VoiceInfo {
    const AudioSource* source = nullptr;
    std::string clip;
    double position = 0.0;  ///< seconds into the clip
    bool oneShot = false;
    bool paused = false;
    bool muted = false;
    float volume = 1.0f;  ///< effective: the source's volume times a one-shot's scale
};

class AudioMixer : public WorldSystem {
public:
    explicit AudioMixer(World& world);
    ~AudioMixer() override;

    /// Routes every change to `backend` from now on (voices already playing are not replayed).
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* backend() const { return backend_.get(); }

    std::vector<VoiceInfo> voices() const;
    /// Some voice of this clip is playing, unmuted, at a volume above 0.
    bool isAudible(std::string_view clipName) const;

    /// Moves every playing voice on by `seconds`; the frame does this with its unscaled time.
    void advance(double seconds);
    void beforeUpdate(World& world) override;

    // Called by AudioSource.
    void play(AudioSource& source);
    void playOneShot(AudioSource& source, const ClipRef& clip, float volumeScale);
    void pause(AudioSource& source);
    void unPause(AudioSource& source);
    void stop(AudioSource& source);
    /// The source's mute or volume changed.
    void mixChanged(AudioSource& source);
    bool isPlaying(const AudioSource& source) const;

private:
    struct Voice {
        VoiceId id = 0;
        ComponentRef<AudioSource> source;
        ClipRef clip;
        double position = 0.0;
        float volumeScale = 1.0f;
        bool oneShot = false;
        bool paused = false;
        bool loop = false;  // as last told to the backend
    };

    static float effectiveVolume(const Voice& v);
    /// Moves one voice on; false once it has ended (or its source is gone).
    bool step(Voice& v, double seconds);
    void stopVoice(const Voice& v);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
};

}  // namespace engine
