/*
 * Holds the current reachability and moves it through set(), called directly or by the timers the
 * constructor starts for the sandbox's changes.
 */
#include "platform/reachability/simulated_reachability.h"

namespace snipwell {

using engine::InternetReachability;

// "wifi" and any unknown name both give ViaLocalAreaNetwork.
InternetReachability SimulatedReachability::fromName(const std::string& name) {
    if (name == "offline") return InternetReachability::NotReachable;
    if (name == "carrier") return InternetReachability::ViaCarrierDataNetwork;
    return InternetReachability::ViaLocalAreaNetwork;
}

const char* SimulatedReachability::name(InternetReachability r) {
    switch (r) {
        case InternetReachability::NotReachable:
            return "offline";
        case InternetReachability::ViaCarrierDataNetwork:
            return "carrier";
        case InternetReachability::ViaLocalAreaNetwork:
            return "wifi";
    }
    return "wifi";
}

// `offline` overrides only the starting state; the scheduled changes still apply.
SimulatedReachability::SimulatedReachability(std::shared_ptr<ServiceRuntime> runtime,
                                             const ReachabilitySandbox& settings, bool offline,
                                             std::function<void(InternetReachability)> mirror)
    : SimulatedService(std::move(runtime), "reachability"),
      state_(offline ? InternetReachability::NotReachable : fromName(settings.initial)),
      mirror_(std::move(mirror)) {
    if (mirror_) mirror_(state_);
    for (const ReachabilityChange& c : settings.changes) {
        const InternetReachability to = fromName(c.to);
        // atSeconds is absolute service time while after() takes a delay: 30 at time 10 waits 20.
        after(c.atSeconds - runtime_->now(), [this, to] { set(to); });
    }
}

void SimulatedReachability::set(InternetReachability r) {
    if (r == state_) return;
    // Stored before mirror_ runs, so a mirror that reads the state back sees the new value.
    state_ = r;
    if (mirror_) mirror_(r);
    record("Change", {{"reachability", name(r)}}, "changed");
    // r is captured because state_ may have changed again by the time listeners run.
    deliver(
        "changed", {{"reachability", name(r)}}, [this, r] { changed.raise(r); }, false);
}

}  // namespace snipwell
