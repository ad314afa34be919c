#pragma once
// Lets a scene binding start and pause a tool's looping sound on the sound controller's Looper
// (SoundController.PlayLoop takes a clip, which a bound call cannot carry): a tool's pointer-event
// relay calls Play on press and Pause on release.

#include "engine/assets/audio_clip.h"
#include "engine/core/component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gameplay {

class ToolLoopSound : public engine::Component {
public:
    /// Scene field: clip. Methods by name: Play, Pause.
    static void bind(engine::TypeBuilder<ToolLoopSound>& t);

    /// The loop to play, normally one of the sound controller's bank.
    engine::ClipRef clip;

    /// SoundController.instance.PlayLoop(clip): the Looper plays `clip` from its start.
    void Play();
    /// SoundController.instance.PauseLooper().
    void Pause();
};

}  // namespace gameplay
