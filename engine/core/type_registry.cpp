/*
 * Finds a component type by name, or null when none is registered.
 */
#include "engine/core/type_registry.h"

namespace engine {

const ComponentType* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

}  // namespace engine
