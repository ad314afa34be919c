#pragma once
// A clock that ignores the time scale: RealTime::time() and RealTime::deltaTime() are the world's
// unscaled seconds since start and unscaled frame time. They read the world of the RealTime
// component that woke, was enabled or updated last (one in a kept-alive start-up object serves
// every scene), and read 0 until a RealTime has run or after that world is destroyed.

#include "engine/core/component.h"
#include "engine/core/process_state.h"
#include "engine/core/world_ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class World;
}  // namespace engine

namespace gameplay {

class RealTime : public engine::Component {
public:
    /// No scene fields.
    static void bind(engine::TypeBuilder<RealTime>& t);

    /// Unscaled seconds since the world started.
    static double time();
    /// Unscaled seconds of the current frame.
    static float deltaTime();

protected:
    void awake() override;
    void onEnable() override;
    void update() override;

private:
    static inline engine::ProcessValue<engine::WorldRef> clockWorld_{engine::WorldRef{}};
};

}  // namespace gameplay
