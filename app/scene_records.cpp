/*
 * Subscribes a callback to the world's scene-loaded signal that turns each load into one runtime
 * record with the scene's name and build index.
 */
#include "app/scene_records.h"

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "platform/runtime/service_runtime.h"

namespace snipwell {

engine::Connection recordSceneLoads(engine::World& world, ServiceRuntime& runtime) {
    return world.scenes().sceneLoaded.subscribe([&runtime](const engine::SceneInfo& scene) {
        runtime.record("game", "LoadScene", {{"scene", scene.name}, {"buildIndex", scene.buildIndex}}, "loaded",
                       "scene");
    });
}

}  // namespace snipwell
