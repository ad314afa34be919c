/*
 * Measures the time between calls; the first call returns 0, and later results are clamped to the
 * range from 0 to maxFrame_.
 */
#include "engine/core/clock.h"

#include <algorithm>

namespace engine {

double RealTimeClock::nextFrameSeconds() {
    const auto now = SteadyClock::now();
    const double seconds = std::chrono::duration<double>(now - last_).count();
    // Stored before the early return below, so the time from construction to the first frame is
    // not counted in the second.
    last_ = now;
    if (first_) {
        first_ = false;
        return 0.0;
    }
    return std::clamp(seconds, 0.0, maxFrame_);
}

}  // namespace engine
