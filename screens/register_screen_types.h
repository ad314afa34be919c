#pragma once
// Registration of the screens' components: UINController, PlayForSeconds, SceneSwitch.

namespace engine {
class TypeRegistry;
}

namespace snipwell {

void registerScreenTypes(engine::TypeRegistry& registry);

}  // namespace snipwell
