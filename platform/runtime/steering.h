#pragma once
// How the sandbox steers one simulated service's callbacks: on which thread they arrive and the
// faults the real services show in the field (a callback twice, out of order, late, or never).

#include <optional>
#include <string>
#include <vector>

namespace snipwell {

enum class DeliveryThread { Main, Worker };

enum class CallbackFault { Duplicate, OutOfOrder, Late, Never };
/// "duplicate", "out_of_order", "late", "never".
const char* callbackFaultName(CallbackFault f);
std::optional<CallbackFault> callbackFaultFromName(const std::string& name);

/// One fault applied to the callbacks of a service whose name matches.
struct FaultRule {
    /// A callback name ("OnAdHiddenEvent"), or "*" for every callback of the service.
    std::string callback = "*";
    CallbackFault fault = CallbackFault::Never;
    /// Chance per matching callback, from the shared seeded random source.
    double probability = 1.0;
    /// How many times it may still apply; negative for no limit.
    int remaining = -1;
    /// How much later a late callback arrives.
    double lateSeconds = 30.0;
};

struct ServiceSteering {
    DeliveryThread thread = DeliveryThread::Main;
    std::vector<FaultRule> faults;
};

}  // namespace snipwell
