/*
 * Registers four components under their class names. LevelThings is not among them because it is a
 * record held in LevelManager's list, not a component.
 */
#include "core/register_core_types.h"

#include "core/button_script.h"
#include "core/follow_sound_setting.h"
#include "core/level_manager.h"
#include "core/sound_controller.h"
#include "engine/reflect/type_registry.h"

namespace snipwell {

void registerCoreTypes(engine::TypeRegistry& registry) {
    registry.add<LevelManager>("LevelManager");
    registry.add<ButtonScript>("ButtonScript");
    registry.add<SoundController>("SoundController");
    registry.add<FollowSoundSetting>("FollowSoundSetting");
}

}  // namespace snipwell
