#pragma once
// Walks over components that collect nothing, for frames that must not allocate: the same
// components, in the same order, as GameObject::getComponents and World::findComponents list.

#include <cstddef>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

/// Calls `visit(T&)` for each component of type T on `object`, in order; one being destroyed is skipped.
template <class T, class Visit>
void forEachComponent(const GameObject& object, Visit&& visit) {
    for (const auto& c : object.components())
        if (T* t = c->type().template as<T>(*c); t && !c->isBeingDestroyed()) visit(*t);
}

/// The component of type T at `index` among those of `object`; nullptr past the last.
template <class T>
T* componentAt(const GameObject& object, size_t index) {
    T* found = nullptr;
    forEachComponent<T>(object, [&](T& t) {
        if (index-- == 0) found = &t;
    });
    return found;
}

template <class T>
size_t countComponents(const GameObject& object) {
    size_t n = 0;
    forEachComponent<T>(object, [&](T&) { ++n; });
    return n;
}

namespace detail {
template <class T, class Visit>
void visitTree(const GameObject& o, bool includeInactive, Visit& visit) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    forEachComponent<T>(o, visit);
    for (const auto& c : o.children()) visitTree<T>(*c, includeInactive, visit);
}
}  // namespace detail

/// Calls `visit(T&)` for what world.findComponents<T>(includeInactive) would list. The visit must
/// not add, remove or move objects.
template <class T, class Visit>
void forEachComponent(const World& world, Visit&& visit, bool includeInactive = false) {
    for (const auto& r : world.roots()) detail::visitTree<T>(*r, includeInactive, visit);
}

}  // namespace engine
