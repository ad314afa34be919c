/*
 * Fills a type registry by passing it on to the UI registration.
 */
#include "engine/reflect/type_registry.h"
#include "engine/ui/ui_types.h"

namespace engine {

void registerEngineTypes(TypeRegistry& registry) {
    registerUiTypes(registry);
}

}  // namespace engine
