/*
 * Passes the scene name from a button's binding straight to the scene manager, so one component
 * serves any destination.
 */
#include "screens/scene_switch.h"

#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "engine/scene/scene_manager.h"

namespace snipwell {

void SceneSwitch::bind(engine::TypeBuilder<SceneSwitch>& t) {
    t.method("Load", &SceneSwitch::Load);
}

void SceneSwitch::Load(std::string scene) {
    world().scenes().loadScene(scene);
}

}  // namespace snipwell
