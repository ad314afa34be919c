#pragma once
// What every ad-format manager shares: its static accessor, the layer it works for (settings,
// runtime state, log), the hand-off of network callbacks to the main thread, and the bookkeeping
// of a banner click. `Self` is the manager deriving from it.

#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_singleton.h"
#include "monetization/core/layer_host.h"
#include "monetization/core/main_thread_handoff.h"

namespace vantrel {

/// A banner click: open ads pause only for the release delay, and the facade lets go of the
/// pause again at the next focus change.
void markBannerClicked(LayerHost& host);

template <class Self>
class AdFormatManager : public engine::Component {
public:
    static Self* Instance(const engine::World& world) { return _Instance.find(world); }
    static Self* Instance() { return _Instance.get(); }

    /// Forwards to the facade's log; nothing without a facade.
    void log(const std::string& msg) {
        if (LayerHost* h = host()) h->log(msg);
    }

protected:
    /// Binds the hand-off and claims the accessor when no manager holds it.
    void awake() override {
        bindHandoff();
        if (!_Instance) _Instance = static_cast<Self*>(this);
    }
    void onDestroy() override {
        if (_Instance.get() == this) _Instance = nullptr;
    }

    /// The layer of this manager's world, or null when no facade is loaded.
    LayerHost* host() const { return LayerHost::of(world()); }
    /// Made on the main thread; a second call keeps the first.
    void bindHandoff() {
        if (!handoff_.bound()) handoff_ = MainThreadHandoff(*this);
    }

    static inline engine::SceneSingleton<Self> _Instance;

    MainThreadHandoff handoff_;
};

}  // namespace vantrel
