#pragma once
// Whether the device can reach the internet, and by what, as the platform reports it.

#include "engine/base/app_services.h"
#include "services/common/sdk_event.h"

namespace snipwell {

class Reachability {
public:
    virtual ~Reachability() = default;
    virtual engine::InternetReachability internetReachability() const = 0;
    bool isReachable() const { return internetReachability() != engine::InternetReachability::NotReachable; }
    /// Raised on the main thread when the reachability changes.
    SdkEvent<engine::InternetReachability> changed;
};

}  // namespace snipwell
