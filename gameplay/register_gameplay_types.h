#pragma once
// Registration of the gameplay components: tool primitives, the face, hints, frame animation and
// the presentation components.

namespace engine {
class TypeRegistry;
}

namespace gameplay {

void registerGameplayTypes(engine::TypeRegistry& registry);

}  // namespace gameplay
