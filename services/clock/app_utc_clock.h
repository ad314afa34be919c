#pragma once
// The services' UTC clock read from the device services (AppServices::utcMilliseconds), so the
// one clock that tests and the sandbox set moves the services' time too.

#include <chrono>

#include "engine/base/app_services.h"
#include "services/clock/utc_clock.h"

namespace snipwell {

class AppUtcClock final : public UtcClock {
public:
    /// `app` must outlive every read.
    explicit AppUtcClock(const engine::AppServices& app) : app_(app) {}
    UtcTime now() const override {
        return UtcTime(
            std::chrono::duration_cast<UtcTime::duration>(std::chrono::milliseconds(app_.utcMilliseconds())));
    }

private:
    const engine::AppServices& app_;
};

}  // namespace snipwell
