#pragma once
// Everything the engine knows about one component type: its name, how to make one, its fields
// and its methods callable by name.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/reflect/field_info.h"
#include "engine/reflect/method_info.h"

namespace engine {

class Component;

class ComponentType {
public:
    ComponentType(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

    const std::string& name() const { return name_; }
    std::type_index typeIndex() const { return type_; }

    const FieldEntry<Component>* findField(std::string_view name) const;
    const MethodInfo* findMethod(std::string_view name) const;
    const std::vector<FieldEntry<Component>>& fields() const { return fields_; }
    const std::vector<MethodInfo>& methods() const { return methods_; }

    std::unique_ptr<Component> create() const;

    // Learned at run time: the base class's empty update/lateUpdate reports that this type does
    // not use them, so later instances skip the per-frame lists entirely.
    mutable bool usesUpdate = true;
    mutable bool usesLateUpdate = true;
    /// Whether the type handles the every-frame trigger stay: set at registration from whether it
    /// overrides onTriggerStay2D, and cleared should the base's version ever be reached.
    mutable bool usesTriggerStay = true;

private:
    template <class T>
    friend class TypeBuilder;
    friend class TypeRegistry;

    std::string name_;
    std::type_index type_;
    std::function<std::unique_ptr<Component>()> factory_;
    std::vector<FieldEntry<Component>> fields_;
    std::vector<MethodInfo> methods_;
};

}  // namespace engine
