#pragma once
// A stand-in for the platform's internet reachability: online (wifi or carrier), offline, or
// changing at given service times, from the sandbox or --offline. Each change is logged and raised
// on the main thread; `mirror` (the app's device services) is told too.

#include <functional>
#include <memory>

#include "platform/runtime/simulated_service.h"
#include "platform/sandbox/sandbox.h"
#include "services/reachability/reachability.h"

namespace snipwell {

class SimulatedReachability : public Reachability, public SimulatedService {
public:
    SimulatedReachability(std::shared_ptr<ServiceRuntime> runtime, const ReachabilitySandbox& settings, bool offline,
                          std::function<void(engine::InternetReachability)> mirror = {});

    engine::InternetReachability internetReachability() const override { return state_; }
    /// Changes it now (tests, a developer's console).
    void set(engine::InternetReachability r);

    static engine::InternetReachability fromName(const std::string& name);
    static const char* name(engine::InternetReachability r);

private:
    engine::InternetReachability state_;
    std::function<void(engine::InternetReachability)> mirror_;
};

}  // namespace snipwell
