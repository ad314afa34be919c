/*
 * Looks up fields and methods by scanning the type's lists in order, so the first of two equal
 * names wins.
 */
#include "engine/core/component_type.h"

#include "engine/core/component.h"

namespace engine {

std::unique_ptr<Component> ComponentType::create() const { return factory_(); }

bool ComponentType::copiable() const {
    // One field without a copy function is enough to refuse; a type with no fields is copiable.
    for (const auto& f : fields_)
        if (!f.copy) return false;
    return true;
}

const FieldEntry<Component>* ComponentType::findField(std::string_view name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const MethodInfo* ComponentType::findMethod(std::string_view name) const {
    for (const auto& m : methods_)
        if (m.name == name) return &m;
    return nullptr;
}

}  // namespace engine
