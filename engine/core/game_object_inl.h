/*
 * Finds and adds components by C++ type: lookups ask each component's registered type to view it
 * as T and skip those being destroyed, and the tree searches repeat the single-object lookup on
 * descendants or ancestors.
 */
#pragma once
// Template members of GameObject; included at the end of game_object.h.

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace engine {

template <class T>
T* GameObject::addComponent() {
    const ComponentType* type = typeToAdd(typeid(T));
    if (!type) return nullptr;  // typeToAdd wrote the error line
    return static_cast<T*>(&attach(type->create(), *type));
}

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components_)
        if (T* t = c->type().template as<T>(*c); t && !c->isBeingDestroyed()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    // Matches keep the order of components_; the pointers are borrowed, and no match gives an
    // empty vector.
    std::vector<T*> out;
    for (const auto& c : components_)
        if (T* t = c->type().template as<T>(*c); t && !c->isBeingDestroyed()) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    // Tested before the children are visited, so an inactive object ends the search of its whole
    // subtree.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const auto& child : children_)
        if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::getComponentInParent() const {
    // Unlike the search through children, this one takes no account of whether an object is
    // active.
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

}  // namespace engine
