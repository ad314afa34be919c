#pragma once
// The tween library for code: scale tweens on scene objects, with a delay, an ease and a choice
// of clock (game time by default). Tweens advance before each frame's update, so one started
// during a frame first moves on the next. A tween whose target is destroyed ends silently; the
// target's being inactive does not stop it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world_system.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class GameObject;
class World;

class Tweens : public WorldSystem {
public:
    explicit Tweens(World& world);
    ~Tweens() override;

    /// Tweens the local scale of `target` from its value at the start to `to` over `duration`
    /// seconds; a duration of 0 (or less) snaps to `to` on the next update.
    TweenHandle scale(GameObject& target, Vec3 to, float duration);

    /// Stops the tweens of `target` where they stand, until resumeAll.
    void pauseAll(GameObject& target);
    void resumeAll(GameObject& target);
    /// Ends the tweens of `target` at once, without completing them.
    void kill(GameObject& target);
    /// Some tween of `target` is waiting or running (paused ones do not count).
    bool isTweening(const GameObject& target) const;
    /// Tweens that exist, paused ones included.
    size_t count() const;

    void beforeUpdate(World& world) override;

private:
    friend class TweenHandle;
    struct Tween;

    Tween* find(uint64_t id) const;
    void step(Tween& t, float seconds);

    World& world_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<std::unique_ptr<Tween>> spare_;  // ended tweens, reused by the next ones started
    uint64_t nextId_ = 1;
};

}  // namespace engine
