#pragma once
// The one component of a kind that the rest of the game reaches through a static accessor
// (`UINController::instance`, `Vantrel::Instance()`): a weak reference that reads as empty once
// its component, object or world is gone, filled by the component itself or found in the loaded
// scenes on first use and kept. Reset with every other process-wide value by
// ProcessState::resetAll().
//   static inline engine::SceneSingleton<UINController> instance;
//   instance = this;                       // in the component's first frame
//   if (auto* ui = instance.find(world)) …  // or instance.get() without a search

#include "engine/core/object_ref.h"
#include "engine/core/process_state.h"
#include "engine/core/world.h"

namespace engine {

template <class T>
class SceneSingleton {
public:
    SceneSingleton() {
        ProcessState::onReset([this] { ref_ = {}; });
    }
    SceneSingleton(const SceneSingleton&) = delete;
    SceneSingleton& operator=(const SceneSingleton&) = delete;

    /// Also `= nullptr` and `= {}` to let go.
    SceneSingleton& operator=(T* component) {
        ref_ = component;
        return *this;
    }

    /// The kept component, or null; never searches.
    T* get() const { return ref_.get(); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

    /// The kept component when it is one of `world`'s, else the first active one in the loaded
    /// scenes of `world` (kept from then on), else null. A kept one of another world is never the
    /// answer, and is let go only for one found here.
    T* find(const World& world) {
        T* kept = ref_.get();
        if (kept && &kept->world() == &world) return kept;
        T* found = world.findComponent<T>();
        if (found || !kept) ref_ = found;
        return found;
    }

private:
    ComponentRef<T> ref_;
};

}  // namespace engine
