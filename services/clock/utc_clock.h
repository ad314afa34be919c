#pragma once
// The UTC wall clock as the outside services read it (ad expiry, fetch intervals, notification
// times). Injectable, so tests can move it; in a run it is the device services' clock
// (app_utc_clock.h), the one clock the game and the layer read too.

#include <chrono>

namespace snipwell {

using UtcTime = std::chrono::system_clock::time_point;

class UtcClock {
public:
    virtual ~UtcClock() = default;
    virtual UtcTime now() const = 0;
};

/// The system's clock.
class SystemUtcClock final : public UtcClock {
public:
    UtcTime now() const override { return std::chrono::system_clock::now(); }
};

/// A clock that only moves when told to (tests).
class ManualUtcClock final : public UtcClock {
public:
    explicit ManualUtcClock(UtcTime start = UtcTime{std::chrono::hours(24 * 365 * 56)}) : now_(start) {}
    UtcTime now() const override { return now_; }
    void set(UtcTime t) { now_ = t; }
    void advance(std::chrono::system_clock::duration d) { now_ += d; }

private:
    UtcTime now_;
};

}  // namespace snipwell
