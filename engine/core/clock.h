#pragma once
// Where a frame's duration comes from: a fixed step (headless runs and tests, deterministic and as
// fast as the machine goes) or the wall clock (the window).

#include <chrono>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    /// Real seconds since the previous frame.
    virtual double nextFrameSeconds() = 0;
};

class FixedStepClock final : public Clock {
public:
    explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
    double nextFrameSeconds() override { return step_; }

private:
    double step_;
};

class RealTimeClock final : public Clock {
public:
    /// Frames longer than `maxFrame` (a debugger pause, a suspended laptop) count as `maxFrame`, so
    /// game timers do not leap.
    explicit RealTimeClock(double maxFrame = 1.0 / 3.0) : maxFrame_(maxFrame) {}
    double nextFrameSeconds() override;

private:
    using SteadyClock = std::chrono::steady_clock;
    double maxFrame_;
    SteadyClock::time_point last_ = SteadyClock::now();
    bool first_ = true;
};

}  // namespace engine
