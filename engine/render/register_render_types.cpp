/*
 * Makes the camera and the sprite renderer known to a type registry under their scene file names.
 */
#include "engine/render/register_render_types.h"

#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

void registerRenderTypes(TypeRegistry& registry) {
    registry.add<Camera>("Camera");
    registry.add<SpriteRenderer>("SpriteRenderer");
}

}  // namespace engine
