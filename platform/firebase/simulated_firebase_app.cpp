/*
 * Turns the status name in the sandbox settings into a DependencyStatus and reports it after the
 * configured latency.
 */
#include "platform/firebase/simulated_firebase_app.h"

namespace snipwell {

using firebase::DependencyStatus;

void SimulatedFirebaseApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onChecked) {
    DependencyStatus status = DependencyStatus::UnavailableOther;
    // Relies on the enum running from 0 to UnavailableOther without gaps. A name that matches none
    // keeps UnavailableOther. The choice is fixed now, not when the delay ends.
    for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i)
        if (firebase::dependencyStatusName(static_cast<DependencyStatus>(i)) == settings_.dependencyStatus)
            status = static_cast<DependencyStatus>(i);
    record("CheckAndFixDependenciesAsync", {}, "requested");
    after(settings_.latencySeconds, [this, status, cb = std::move(onChecked)] {
        deliver("CheckAndFixDependenciesAsync.result", {{"status", firebase::dependencyStatusName(status)}},
                [cb, status] {
                    if (cb) cb(status);
                });
    });
}

}  // namespace snipwell
