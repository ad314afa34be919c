/*
 * Builds a placeholder's content from its scene file through a SceneLoader, writes a failure to
 * the world's console and returns whether the build succeeded.
 */
#include "engine/scene/lazy_include.h"

#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"

namespace engine {

bool LazyInclude::buildInto(GameObject& into) {
    SceneLoader loader(into.world(), scenesDir_);
    const std::optional<std::string> error = loader.buildInto(into, file_);
    if (error) into.world().console().error(*error + " ('" + into.path() + "' stays empty)");
    return !error;
}

}  // namespace engine
