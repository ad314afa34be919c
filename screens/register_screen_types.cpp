#include "screens/register_screen_types.h"

#include "engine/reflect/type_registry.h"
#include "screens/play_for_seconds.h"
#include "screens/scene_switch.h"
#include "screens/uin_controller.h"

namespace snipwell {

void registerScreenTypes(engine::TypeRegistry& registry) {
    registry.add<UINController>("UINController");
    registry.add<PlayForSeconds>("PlayForSeconds");
    registry.add<SceneSwitch>("SceneSwitch");
}

}  // namespace snipwell
