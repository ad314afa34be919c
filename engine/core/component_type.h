#pragma once
// Everything the engine knows about one component type: its name, how to make one, its fields,
// its methods callable by name and the upward messages it sends.

#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/field_info.h"
#include "engine/core/method_info.h"
#include "engine/core/type_key.h"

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
    /// The upward messages the type sends from its own code, each as the method name it calls
    /// for one instance (empty: that instance sends none), so that a load checks them.
    using UpwardMessage = std::function<std::string_view(const Component&)>;
    const std::vector<UpwardMessage>& upwardMessages() const { return upwardMessages_; }

    std::unique_ptr<Component> create() const;
    /// Whether every field can be copied from one built component to another (see copyObject).
    bool copiable() const;

    /// `c` (a component of this type) as a T: the type itself, a base it declared in bind(), or
    /// Component; null otherwise. A look-up in a list of one to three keys.
    template <class T>
    T* as(Component& c) const;
    template <class T>
    const T* as(const Component& c) const {
        return as<T>(const_cast<Component&>(c));
    }
    template <class T>
    bool is() const {
        return std::is_same_v<std::remove_cv_t<T>, Component> || is(typeKey<T>());
    }
    bool is(TypeKey key) const { return findFacet(key) != nullptr; }

    // Learned at run time: the base class's empty update/lateUpdate reports that this type does
    // not use them, so later instances skip the per-frame lists entirely.
    mutable bool usesUpdate = true;
    mutable bool usesLateUpdate = true;
    /// Whether the type handles the every-frame trigger stay: set at registration from whether it
    /// overrides onTriggerStay2D, and cleared should the base's version ever be reached.
    mutable bool usesTriggerStay = true;
    /// Whether it overrides onTriggerEnter2D, onTriggerExit2D: set at registration.
    bool usesTriggerEnter = true;
    bool usesTriggerExit = true;

private:
    template <class T>
    friend class TypeBuilder;
    friend class TypeRegistry;

    /// What a component of this type can be seen as, and how to get there from Component.
    struct Facet {
        TypeKey key;
        void* (*cast)(Component*);
    };
    const Facet* findFacet(TypeKey key) const {
        for (const Facet& f : facets_)
            if (f.key == key) return &f;
        return nullptr;
    }

    std::string name_;
    std::type_index type_;
    std::function<std::unique_ptr<Component>()> factory_;
    std::vector<FieldEntry<Component>> fields_;
    std::vector<MethodInfo> methods_;
    std::vector<Facet> facets_;  // the type itself first
    std::vector<UpwardMessage> upwardMessages_;
};

template <class T>
T* ComponentType::as(Component& c) const {
    T* out = nullptr;
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>)
        out = &c;
    else if (const Facet* f = findFacet(typeKey<T>()))
        out = static_cast<T*>(f->cast(&c));
    // A base left undeclared would hide components from look-ups; debug builds say so at once.
    assert((dynamic_cast<T*>(&c) != nullptr) == (out != nullptr) && "a component base missing from bind()");
    return out;
}

}  // namespace engine
