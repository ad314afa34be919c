/*
 * Forwards Play and Pause to the shared sound controller, and does nothing beyond an error line
 * when there is none.
 */
#include "gameplay/shave/tool_loop_sound.h"

#include "core/sound_controller.h"
#include "engine/assets/asset_codecs.h"
#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"

namespace gameplay {

namespace {
// Looked up on every call and not cached, so a controller that starts after this component is
// still found.
snipwell::SoundController* soundController(const engine::Component& c) {
    snipwell::SoundController* sound = snipwell::SoundController::instance.get();
    if (!sound) c.logError("no SoundController has started in this scene");
    return sound;
}
}  // namespace

void ToolLoopSound::bind(engine::TypeBuilder<ToolLoopSound>& t) {
    t.field("clip", &ToolLoopSound::clip);
    t.method("Play", &ToolLoopSound::Play);
    t.method("Pause", &ToolLoopSound::Pause);
}

void ToolLoopSound::Play() {
    if (snipwell::SoundController* sound = soundController(*this)) sound->PlayLoop(clip);
}

void ToolLoopSound::Pause() {
    // No clip is passed: this pauses the shared Looper, whichever clip it is playing.
    if (snipwell::SoundController* sound = soundController(*this)) sound->PauseLooper();
}

}  // namespace gameplay
