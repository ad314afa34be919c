#pragma once
// The caller's grip on one tween of the Tweens library, for setting it up in a chain:
//   tweens.scale(obj, {1, 1, 1}, 0.4f).delay(0.2f).ease(Ease::OutBack);
// A handle to a tween that has ended or been killed does nothing. Valid while its world lives.

#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"

namespace engine {

class Tweens;

class TweenHandle {
public:
    TweenHandle() = default;

    /// Seconds to wait before moving; the start value is taken when the wait is over.
    TweenHandle& delay(float seconds);
    TweenHandle& ease(Ease ease);
    /// Real time instead of game time, so the tween runs while the time scale is 0.
    TweenHandle& unscaled(bool unscaled = true);
    /// Called once when the tween reaches its end (not when it is killed or its target is gone).
    TweenHandle& onComplete(std::function<void()> fn);

    /// The tween exists (waiting, running or paused).
    bool alive() const;
    void kill();
    uint64_t id() const { return id_; }

private:
    friend class Tweens;
    TweenHandle(Tweens* tweens, uint64_t id) : tweens_(tweens), id_(id) {}

    Tweens* tweens_ = nullptr;
    uint64_t id_ = 0;
};

}  // namespace engine
