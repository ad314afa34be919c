#include "engine/reflect/type_registry.h"

namespace engine {

void registerEngineTypes(TypeRegistry& /*registry*/) {}

}  // namespace engine
