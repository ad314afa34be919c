#pragma once
// An engine service that takes part in the frame (physics, pointer input, tweens, audio...). The
// world creates each system on first use and calls it at fixed points of the frame, in order of
// `order()`.

namespace engine {

class World;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    /// Lower runs first within a phase.
    virtual int order() const { return 0; }
    /// After time has advanced and pending starts ran, before update: input, physics.
    virtual void beforeUpdate(World&) {}
    /// After lateUpdate: drawing and audio bookkeeping.
    virtual void afterLateUpdate(World&) {}
    /// After the frame's destroys, before a pending scene load.
    virtual void endOfFrame(World&) {}
};

}  // namespace engine
