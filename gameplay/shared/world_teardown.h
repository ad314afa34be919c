#pragma once
// Lets statics that point into a world forget it before it goes. A static outlives every world,
// and a world made later (perhaps at the same address) would otherwise resolve the old world's ids
// to unrelated objects. Get it with world.system<WorldTeardown>().

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/world_system.h"

namespace engine {
class World;
}

namespace gameplay {

class WorldTeardown final : public engine::WorldSystem {
public:
    using Forget = void (*)(void* owner);

    explicit WorldTeardown(engine::World& /*world*/) {}
    /// Calls every registered forget, after the world's objects are gone.
    ~WorldTeardown() override;
    WorldTeardown(const WorldTeardown&) = delete;
    WorldTeardown& operator=(const WorldTeardown&) = delete;

    /// `forget(owner)` runs when the world is torn down, unless unwatched first.
    void watch(void* owner, Forget forget);
    void unwatch(const void* owner);
    size_t watchers() const { return watchers_.size(); }

private:
    std::vector<std::pair<void*, Forget>> watchers_;
};

}  // namespace gameplay
