#pragma once
// A sound emitter on a scene object: its own clip (play, pause, stop, loop) plus any number of
// overlapping one-shots. Mute and volume apply to everything it plays. Disabling the component or
// deactivating its object stops its sound. Time is kept by the AudioMixer.

#include "engine/assets/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

template <class T>
class TypeBuilder;

class AudioSource : public Component {
public:
    /// Scene fields: clip (name or null), loop, mute, volume (clamped to [0, 1]), playOnAwake.
    /// Methods by name: Play, Pause, UnPause, Stop.
    static void bind(TypeBuilder<AudioSource>& t);

    ClipRef clip;
    /// Read at every wrap, so turning it off lets the clip finish.
    bool loop = false;
    /// Plays `clip` whenever the component becomes enabled on an active object.
    bool playOnAwake = false;

    bool mute() const { return mute_; }
    void setMute(bool mute);
    float volume() const { return volume_; }
    /// Clamps to [0, 1]; NaN reads as 0.
    void setVolume(float volume);

    /// Plays `clip` from its start, replacing the clip's previous playback (one-shots go on).
    /// Nothing happens without a clip; a disabled source logs an error instead.
    void play();
    /// Pauses everything this source plays.
    void pause();
    void unPause();
    /// Stops the clip and every one-shot.
    void stop();
    /// Plays `oneShot` once, overlapping whatever plays; `clip` is unchanged.
    void playOneShot(const ClipRef& oneShot, float volumeScale = 1.0f);
    /// Whether `clip` is playing (not paused, not ended); one-shots do not count.
    bool isPlaying() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    bool canPlay(const char* what);

    bool mute_ = false;
    float volume_ = 1.0f;
};

}  // namespace engine
