#pragma once
// Advances the simulated services' time at the start of each frame's input phase, so their timers
// fire at one fixed point of the frame; the callbacks they deliver to the main thread run at the
// start of the next frame's input phase, through the world's main-thread queue. Callbacks given to
// an SDK thread run alongside the rest of the frame and are waited for at its end, so they too
// reach the next frame in a run that goes faster than real time.

#include <memory>

#include "engine/core/world_system.h"

namespace engine {
class World;
}

namespace snipwell {

class ServiceRuntime;

class ServicePump : public engine::WorldSystem {
public:
    static constexpr int kOrder = -1000;

    explicit ServicePump(engine::World& /*world*/) {}
    int order() const override { return kOrder; }
    void beforeUpdate(engine::World& world) override;
    void endOfFrame(engine::World& world) override;
    /// The runtime to advance, held weakly: once its services are gone the pump does nothing, so
    /// the services may end before or after the world.
    void attach(const std::shared_ptr<ServiceRuntime>& runtime) { runtime_ = runtime; }

private:
    std::weak_ptr<ServiceRuntime> runtime_;
};

}  // namespace snipwell
