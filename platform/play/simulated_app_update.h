#pragma once
// A stand-in for Play In-App Updates, scripted like the store's own fake manager: an update
// available or not (with its version, staleness and priority), the user accepting or declining,
// download progress over a few seconds, a download that fails, the flexible update's completion
// step, and errors named by the sandbox at each step.

#include <memory>

#include "platform/runtime/simulated_service.h"
#include "platform/sandbox/sandbox.h"
#include "services/playupdate/app_update_manager.h"

namespace snipwell {

class SimulatedAppUpdate : public play::AppUpdateManager, public SimulatedService {
public:
    SimulatedAppUpdate(std::shared_ptr<ServiceRuntime> runtime, UpdateSandbox settings)
        : SimulatedService(std::move(runtime), "update"), settings_(std::move(settings)) {}

    play::PlayOperationPtr<play::AppUpdateInfo, play::AppUpdateErrorCode> GetAppUpdateInfo() override;
    std::shared_ptr<play::AppUpdateRequest> StartUpdate(const play::AppUpdateInfo& info,
                                                        const play::AppUpdateOptions& options) override;
    play::PlayOperationPtr<play::VoidResult, play::AppUpdateErrorCode> CompleteUpdate() override;

    UpdateSandbox& settings() { return settings_; }
    /// The status of the last started update.
    play::AppUpdateStatus installStatus() const { return status_; }

    class Request;

private:
    play::AppUpdateInfo info() const;

    UpdateSandbox settings_;
    play::AppUpdateStatus status_ = play::AppUpdateStatus::Unknown;
    std::shared_ptr<Request> current_;
};

}  // namespace snipwell
