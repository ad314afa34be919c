#pragma once
// The registry of component types, as the world looks types up in it. Adding a type binds its
// fields and methods, which is the reflect layer's work: `add` is defined in
// engine/reflect/type_registry.h, the header that registering code includes.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/component_type.h"

namespace engine {

class TypeRegistry {
public:
    template <class T>
    const ComponentType& add(std::string name);

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const {
        auto it = byType_.find(type);
        return it == byType_.end() ? nullptr : it->second;
    }
    template <class T>
    const ComponentType* typeOf() const {
        return find(std::type_index(typeid(T)));
    }
    const std::map<std::string, std::unique_ptr<ComponentType>, std::less<>>& types() const { return byName_; }

private:
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
    std::unordered_map<std::type_index, const ComponentType*> byType_;
};

}  // namespace engine
