#pragma once
// Firebase Messaging: the registration token, delivered once the service has one.

#include <string>

#include <functional>

#include "engine/core/signal.h"

namespace snipwell::firebase {

struct TokenReceivedEventArgs {
    std::string Token;
};

class FirebaseMessaging {
public:
    virtual ~FirebaseMessaging() = default;
    /// `TokenReceived +=`: the first subscription starts the service; the token follows later (and
    /// again when it is renewed), on the main thread at the frame's service point.
    [[nodiscard]] virtual engine::Connection SubscribeTokenReceived(
        std::function<void(const TokenReceivedEventArgs&)> onToken) = 0;
};

}  // namespace snipwell::firebase
