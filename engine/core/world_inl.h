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
    const size_t index = detail::systemIndex<T>();
    if (index < systemsByIndex_.size())
        if (WorldSystem* s = systemsByIndex_[index]) return static_cast<T&>(*s);
    // Made before it is listed: its constructor may look up (and make) other systems.
    return static_cast<T&>(addSystem(index, std::make_unique<T>(*this)));
}

}  // namespace engine
