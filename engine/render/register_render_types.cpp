/*
 * Registers the camera component under the name by which it is looked up.
 */
#include "engine/render/register_render_types.h"

#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"

namespace engine {

void registerRenderTypes(TypeRegistry& registry) {
    registry.add<Camera>("Camera");
}

}  // namespace engine
