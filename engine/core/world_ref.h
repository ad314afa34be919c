#pragma once
// A weak reference to a world, for process-wide values that name one (the clock of the world a
// kept-alive component runs in): it reads as empty once that world is destroyed, even when a new
// world takes the same address.

#include <cstdint>

#include "engine/core/world.h"

namespace engine {

class WorldRef {
public:
    WorldRef() = default;
    WorldRef(World* world)  // NOLINT(google-explicit-constructor): references read like pointers
        : world_(world), serial_(world ? world->serial() : 0) {}

    World* get() const { return world_ && World::isLive(world_, serial_) ? world_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    World* world_ = nullptr;
    uint64_t serial_ = 0;
};

}  // namespace engine
