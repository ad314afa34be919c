#pragma once
// A stand-in for Firebase Messaging: the first subscription to the token event starts the service,
// and the sandbox's token follows after a latency (once online).

#include <memory>
#include <vector>

#include "platform/runtime/simulated_service.h"
#include "platform/sandbox/sandbox.h"
#include "services/common/sdk_event.h"
#include "services/firebase/firebase_messaging.h"

namespace snipwell {

class SimulatedMessaging : public firebase::FirebaseMessaging, public SimulatedService {
public:
    SimulatedMessaging(std::shared_ptr<ServiceRuntime> runtime, MessagingSandbox settings,
                       std::function<bool()> online = {})
        : SimulatedService(std::move(runtime), "messaging"),
          settings_(std::move(settings)),
          online_(std::move(online)) {}

    engine::Connection SubscribeTokenReceived(
        std::function<void(const firebase::TokenReceivedEventArgs&)> onToken) override;
    /// Issues a new token (renewal), delivered to every subscriber.
    void renewToken(const std::string& token);

private:
    void issue(double delay);

    MessagingSandbox settings_;
    std::function<bool()> online_;
    SdkEvent<const firebase::TokenReceivedEventArgs&> tokenReceived_;
    bool started_ = false;
};

}  // namespace snipwell
