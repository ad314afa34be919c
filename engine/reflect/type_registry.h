#pragma once
// Registering component types. Each type declares its fields and methods in one static
// `bind(TypeBuilder<T>&)` next to its class; a module's register function adds its types:
//   registry.add<ToolController>("ToolController");

#include <cassert>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/component_type.h"
#include "engine/core/type_registry.h"
#include "engine/reflect/type_builder.h"

namespace engine {

class Collider2D;
class Component;

/// Whether T overrides Component::onTriggerStay2D, so that physics only sends stays to objects
/// that listen. One declared out of reach (private or protected) is an override too.
template <class T>
constexpr bool handlesTriggerStay() {
    if constexpr (requires { &T::onTriggerStay2D; })
        return !std::is_same_v<decltype(&T::onTriggerStay2D), void (Component::*)(Collider2D&)>;
    else
        return true;
}
/// The same for enters and exits, so that a notice goes only to the components that handle it.
template <class T>
constexpr bool handlesTriggerEnter() {
    if constexpr (requires { &T::onTriggerEnter2D; })
        return !std::is_same_v<decltype(&T::onTriggerEnter2D), void (Component::*)(Collider2D&)>;
    else
        return true;
}
template <class T>
constexpr bool handlesTriggerExit() {
    if constexpr (requires { &T::onTriggerExit2D; })
        return !std::is_same_v<decltype(&T::onTriggerExit2D), void (Component::*)(Collider2D&)>;
    else
        return true;
}

template <class T>
const ComponentType& TypeRegistry::add(std::string name) {
    assert(!find(name) && "component type registered twice");
    auto type = std::make_unique<ComponentType>(name, std::type_index(typeid(T)));
    type->factory_ = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    type->usesTriggerStay = handlesTriggerStay<T>();
    type->usesTriggerEnter = handlesTriggerEnter<T>();
    type->usesTriggerExit = handlesTriggerExit<T>();
    type->facets_.push_back({typeKey<T>(), [](Component* c) -> void* { return static_cast<T*>(c); }});
    TypeBuilder<T> builder(*type);
    T::bind(builder);
    const ComponentType& ref = *type;
    byType_[type->typeIndex()] = type.get();
    byName_.emplace(std::move(name), std::move(type));
    return ref;
}

/// Registers the components that the engine itself provides.
void registerEngineTypes(TypeRegistry& registry);

}  // namespace engine
