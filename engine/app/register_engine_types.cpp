/*
 * Fills one registry with the engine's types by passing it to each module's own registration
 * function in turn: physics, UI, audio, tween, input, then render.
 */
#include "engine/audio/audio_types.h"
#include "engine/input/register_input_types.h"
#include "engine/physics/register_physics_types.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/register_render_types.h"
#include "engine/tween/tween_types.h"
#include "engine/ui/ui_types.h"

namespace engine {

void registerEngineTypes(TypeRegistry& registry) {
    registerPhysicsTypes(registry);
    registerUiTypes(registry);
    registerAudioTypes(registry);
    registerTweenTypes(registry);
    registerInputTypes(registry);
    registerRenderTypes(registry);
}

}  // namespace engine
