#pragma once
// The store's flexible in-app update: check, start, complete, each step a resumable routine on the
// component that runs it (the facade), logging why it stops. App-open ads stay paused while the
// update flow is up and for the grace period after it.

#include <memory>
#include <optional>

#include "engine/core/routine.h"
#include "services/playupdate/app_update_manager.h"

namespace engine {
class Component;
}

namespace vantrel {

class LayerHost;

class AppUpdateFlow {
public:
    /// Starts the check on `runner`'s routines; `host` and `runner` must outlive the flow.
    void startCheckingForAnUpdate(engine::Component& runner, LayerHost& host);
    engine::Routine CheckForUpdate();
    engine::Routine StartFlexibleUpdate();
    engine::Routine CompleteFlexibleUpdate();

    std::shared_ptr<snipwell::play::AppUpdateManager> appUpdateManager;
    engine::RoutineHandle updateCheck{};
    std::optional<snipwell::play::AppUpdateInfo> appUpdateInfoResult;
    snipwell::play::AppUpdateOptions appUpdateOptions;

private:
    engine::Component* runner_ = nullptr;
    LayerHost* host_ = nullptr;
    // The store operations the routines wait for, held so they outlive the waits.
    snipwell::play::PlayOperationPtr<snipwell::play::AppUpdateInfo, snipwell::play::AppUpdateErrorCode> updateInfoOp_;
    std::shared_ptr<snipwell::play::AppUpdateRequest> updateRequest_;
    snipwell::play::PlayOperationPtr<snipwell::play::VoidResult, snipwell::play::AppUpdateErrorCode> completeOp_;
};

}  // namespace vantrel
