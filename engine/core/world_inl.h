#pragma once
// Template members of World; included at the end of world.h.

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"  // read on its own, this header still sees World whole

namespace engine {

namespace detail {
template <class T>
void collect(const GameObject& o, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    for (T* t : o.getComponents<T>()) out.push_back(t);
    for (const auto& c : o.children()) collect(*c, includeInactive, out);
}
}  // namespace detail

template <class T>
std::vector<T*> World::findComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& r : roots_) detail::collect(*r, includeInactive, out);
    return out;
}

template <class T>
T* World::findComponent(bool includeInactive) const {
    for (const auto& r : roots_)
        if (T* t = r->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T& World::system() {
    auto it = systems_.find(std::type_index(typeid(T)));
    if (it != systems_.end()) return static_cast<T&>(*it->second);
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    systems_.emplace(std::type_index(typeid(T)), std::move(owned));
    systemOrder_.push_back(&ref);
    std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                     [](const WorldSystem* a, const WorldSystem* b) { return a->order() < b->order(); });
    return ref;
}

}  // namespace engine
