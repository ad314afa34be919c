#pragma once
// Registration of the game-state components: LevelManager, SoundController, ButtonScript.

namespace engine {
class TypeRegistry;
}

namespace snipwell {

void registerCoreTypes(engine::TypeRegistry& registry);

}  // namespace snipwell
