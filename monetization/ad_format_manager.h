#pragma once
// What every ad-format manager shares: its static accessor, the facade it works for and logs
// through, the hand-off of network callbacks to the main thread, and the facade's bookkeeping of
// a full-screen ad's close and of a banner click. `Self` is the manager deriving from it.

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_singleton.h"
#include "monetization/main_thread_handoff.h"

namespace vantrel {

class Vantrel;

/// The facade of `component`'s world, or null.
Vantrel* facadeOf(const engine::Component& component);
/// Writes `msg` through that facade's log; nothing without a facade.
void logThroughFacade(const engine::Component& component, const std::string& msg);
/// A full-screen ad's close: the time gap runs from now, `loadNext` starts the next load, and no
/// ad is on screen any more.
void markFullScreenAdClosed(Vantrel& facade, const std::function<void()>& loadNext);
/// A banner click: open ads pause only for the release delay, and the facade lets go of the
/// pause again at the next focus change.
void markBannerClicked(Vantrel& facade);

template <class Self>
class AdFormatManager : public engine::Component {
public:
    static Self* Instance(const engine::World& world) { return _Instance.find(world); }
    static Self* Instance() { return _Instance.get(); }

    /// Forwards to the facade's log; nothing without a facade.
    void log(const std::string& msg) { logThroughFacade(*this, msg); }

protected:
    /// Binds the hand-off and claims the accessor when no manager holds it.
    void awake() override {
        bindHandoff();
        if (!_Instance) _Instance = static_cast<Self*>(this);
    }
    void onDestroy() override {
        if (_Instance.get() == this) _Instance = nullptr;
    }

    Vantrel* facade() const { return facadeOf(*this); }
    /// Made on the main thread; a second call keeps the first.
    void bindHandoff() {
        if (!handoff_.bound()) handoff_ = MainThreadHandoff(*this);
    }

    static inline engine::SceneSingleton<Self> _Instance;

    MainThreadHandoff handoff_;
};

}  // namespace vantrel
