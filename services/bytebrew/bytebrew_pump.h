#pragma once
// Runs the ByteBrew SDK's main-thread work once per frame, at the start of the frame's input phase
// (after a replayed input script has injected its events, before keys, pointer and physics), so
// results such as the end of initialisation reach the game at one fixed point of the frame.

#include "engine/core/world_system.h"

namespace engine {
class World;
}

namespace snipwell {

class ByteBrewPump : public engine::WorldSystem {
public:
    static constexpr int kOrder = -500;

    explicit ByteBrewPump(engine::World& /*world*/) {}
    int order() const override { return kOrder; }
    void beforeUpdate(engine::World& world) override;
};

}  // namespace snipwell
