#pragma once
// Whether the application has the focus (is in the foreground). A change is injected by the window,
// the input script or a test and takes effect at the next frame's beforeUpdate: the state flips,
// then every enabled component on an active object gets onApplicationFocus, in hierarchy order,
// then `changed` is raised. Injecting the state the application is already in does nothing.

#include <vector>

#include "engine/core/signal.h"
#include "engine/core/world_system.h"

namespace engine {

class AppFocus : public WorldSystem {
public:
    /// Before the keys and the pointer, so what a frame reads of them applies to the new state.
    static constexpr int kOrder = -300;

    explicit AppFocus(World& world) : world_(world) {}
    int order() const override { return kOrder; }

    void injectFocus(bool focused);
    /// The state as of the last processed frame; true at start.
    bool focused() const { return focused_; }
    /// Raised after the components were told, for services outside the scene (audio, ads).
    Signal<bool> changed;

    void beforeUpdate(World& world) override;

private:
    World& world_;
    std::vector<bool> pending_;
    bool focused_ = true;
};

}  // namespace engine
