#pragma once
// The sound of the gameplay scene: the level's audio sources, the bank of tool sounds, the looping
// tool sound and one-shots for the activities, the mute and un-mute passes that the level screen
// runs when it pauses, ends or resumes the level, and the in-level sound toggle. Sound is switched
// off by muting sources; nothing is stopped. "Sound" 0 (or absent) is on, anything else off.
//
// Expected children: 0 carries the button-click source (`Button`), 1 the background music.

#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/scene_singleton.h"
#include "engine/ui/image.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace snipwell {

class SoundController : public engine::Component {
public:
    /// Scene fields: faild, complete, FailedClip, CompleteClip, Looper, Oneshot, SoundButton,
    /// SoundOn, SoundOff and the sound bank. Methods by name: StopSound, ResumeSound, ToggleSound,
    /// PauseLooper, Startplay.
    static void bind(engine::TypeBuilder<SoundController>& t);

    /// The sources found by the last mute or un-mute pass.
    std::vector<engine::ComponentRef<engine::AudioSource>> temp;
    /// The background music: the source of child 1, set on the first frame.
    engine::ComponentRef<engine::AudioSource> backGroundSound;
    /// The button-click source: the source of child 0, set on the first frame.
    engine::ComponentRef<engine::AudioSource> Button;
    /// The level-failed jingle's source; its clip becomes FailedClip on the first frame.
    engine::ComponentRef<engine::AudioSource> faild;
    /// The level-complete jingle's source; its clip becomes CompleteClip on the first frame.
    engine::ComponentRef<engine::AudioSource> complete;
    engine::ClipRef FailedClip;
    engine::ClipRef CompleteClip;
    /// Plays the looping sound of the tool in use.
    engine::ComponentRef<engine::AudioSource> Looper;
    /// Plays short, overlapping sounds.
    engine::ComponentRef<engine::AudioSource> Oneshot;
    /// The controller of the current gameplay scene, set on its first frame.
    static inline engine::SceneSingleton<SoundController> instance;
    /// The in-level sound toggle button and its two faces.
    engine::ComponentRef<engine::Image> SoundButton;
    engine::SpriteRef SoundOn;
    engine::SpriteRef SoundOff;
    /// 1 while sound is off, 0 while on.
    int soundOff = 0;
    // The sound bank.
    engine::ClipRef Scissor;
    engine::ClipRef HairDryer;
    engine::ClipRef Shower;
    engine::ClipRef ThinkingBubble;
    engine::ClipRef waterSprayBottle;
    engine::ClipRef ActivityComplete;
    engine::ClipRef ShavingMachine;

    /// Sets Looper's clip to `clip` and plays it from its start.
    void PlayLoop(const engine::ClipRef& clip);
    void PauseLooper();
    /// Plays `clip` once on Oneshot, over whatever it already plays.
    void PlayOne(const engine::ClipRef& clip);
    /// Mutes the background music and every active source; with sound on, the click and the two
    /// jingles stay audible over a paused or finished level.
    void StopSound();
    /// With sound on, un-mutes the background music and every active source; with sound off, nothing.
    void ResumeSound();
    /// Flips the sound setting. The click is heard both ways: before switching off, after switching on.
    void ToggleSound();
    /// Sets the time scale to 1.
    void Startplay();

protected:
    void start() override;

private:
    /// Every source on an active object with the component enabled, into `temp`.
    void collectActiveSources();
    void showFace(const engine::SpriteRef& face);
    engine::AudioSource* childSource(size_t index, const char* field);
};

}  // namespace snipwell
