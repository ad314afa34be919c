#pragma once
// A stand-in for Firebase's dependency check: answers the sandbox's status after a latency.

#include <memory>

#include "platform/runtime/simulated_service.h"
#include "platform/sandbox/sandbox.h"
#include "services/firebase/firebase_app.h"

namespace snipwell {

class SimulatedFirebaseApp : public firebase::FirebaseApp, public SimulatedService {
public:
    SimulatedFirebaseApp(std::shared_ptr<ServiceRuntime> runtime, FirebaseSandbox settings)
        : SimulatedService(std::move(runtime), "firebase"), settings_(std::move(settings)) {}

    void CheckAndFixDependenciesAsync(std::function<void(firebase::DependencyStatus)> onChecked) override;
    FirebaseSandbox& settings() { return settings_; }

private:
    FirebaseSandbox settings_;
};

}  // namespace snipwell
