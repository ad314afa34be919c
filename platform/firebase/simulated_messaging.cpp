/*
 * Delivers the sandbox's messaging token to subscribers, first after a latency and again on
 * renewal. Both paths go through issue, which waits for the network.
 */
#include "platform/firebase/simulated_messaging.h"

namespace snipwell {

engine::Connection SimulatedMessaging::SubscribeTokenReceived(
    std::function<void(const firebase::TokenReceivedEventArgs&)> onToken) {
    engine::Connection c = tokenReceived_.subscribe(std::move(onToken));
    record("TokenReceived.subscribe", {}, started_ ? "subscribed" : "subscribed; service started");
    // Later subscribers trigger no new token; they hear only deliveries raised after they joined.
    if (!started_) {
        started_ = true;
        if (!settings_.noToken) issue(settings_.latencySeconds);
    }
    return c;
}

void SimulatedMessaging::renewToken(const std::string& token) {
    settings_.token = token;
    issue(0.0);
}

void SimulatedMessaging::issue(double delay) {
    // settings_.token is read when this runs, so a renewal during the wait replaces the token
    // delivered.
    after(delay, [this] {
        // The token needs the network; try again shortly while offline.
        if (online_ && !online_()) return issue(5.0);
        const firebase::TokenReceivedEventArgs args{settings_.token};
        deliver("TokenReceived", {{"token", args.Token}}, [this, args] { tokenReceived_.raise(args); });
    });
}

}  // namespace snipwell
