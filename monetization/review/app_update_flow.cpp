/*
 * Chains three routines on the runner component: the check asks the store for update information,
 * a successful answer starts the flexible update, and the end of that request starts the
 * completion. The information and options stored by the check are what the start step reads. Each
 * store operation sits in a member while its routine waits, and a wait also ends if that member
 * becomes null.
 */
#include "monetization/review/app_update_flow.h"

#include <string>
#include <utility>

#include "engine/core/component.h"
#include "monetization/core/layer_host.h"
#include "services/outside_services.h"

namespace vantrel {

namespace {
std::string updateErrorName(snipwell::play::AppUpdateErrorCode e) {
    return std::string(snipwell::play::appUpdateErrorCodeName(e));
}
}  // namespace

void AppUpdateFlow::startCheckingForAnUpdate(engine::Component& runner, LayerHost& host) {
    // Both pointers are set before the routine starts, because CheckForUpdate logs through host_
    // and continues on runner_.
    runner_ = &runner;
    host_ = &host;
    appUpdateManager = snipwell::outsideServices().appUpdate;
    updateCheck = runner.startRoutine(CheckForUpdate());
}

engine::Routine AppUpdateFlow::CheckForUpdate() {
    if (!appUpdateManager) {
        host_->log("App Update Check Failed with Error: " +
                   updateErrorName(snipwell::play::AppUpdateErrorCode::ErrorApiNotAvailable));
        co_return;
    }
    updateInfoOp_ = appUpdateManager->GetAppUpdateInfo();
    co_await engine::wait::until([this] { return !updateInfoOp_ || updateInfoOp_->IsDone(); });
    // Empties the member while the local keeps the operation alive for the reads below; a null
    // operation ends the check without a log line.
    auto op = std::exchange(updateInfoOp_, nullptr);
    if (!op) co_return;
    if (!op->IsSuccessful()) {
        host_->log("App Update Check Failed with Error: " + updateErrorName(op->GetError()));
        co_return;
    }
    appUpdateInfoResult = op->GetResult();
    appUpdateOptions = snipwell::play::AppUpdateOptions::FlexibleAppUpdateOptions(false);
    // Staleness is optional: 3 days prints "3", no value prints nothing.
    const auto& days = appUpdateInfoResult->ClientVersionStalenessDays;
    host_->log("App Update Check is Successful.Starting Update Logic with Staneless Days: " +
               (days ? std::to_string(*days) : std::string()) +
               " and Priroty: " + std::to_string(appUpdateInfoResult->UpdatePriority));
    runner_->startRoutine(StartFlexibleUpdate());
}

engine::Routine AppUpdateFlow::StartFlexibleUpdate() {
    // Dereferences the optional, so CheckForUpdate must have stored a result first.
    updateRequest_ = appUpdateManager->StartUpdate(*appUpdateInfoResult, appUpdateOptions);
    host_->log("App Update Started.");
    host_->pauseOpenAdsTemporarily();
    if (updateRequest_) co_await engine::wait::until([this] { return !updateRequest_ || updateRequest_->IsDone(); });
    updateRequest_ = nullptr;
    host_->log("App Update Finished.");
    runner_->startRoutine(CompleteFlexibleUpdate());
}

engine::Routine AppUpdateFlow::CompleteFlexibleUpdate() {
    // Ends the pause begun in StartFlexibleUpdate, though not at once: Vantrel waits 15 s before
    // it clears the flag.
    host_->enableOpenAdsWhichWereTemporarilyPaused();
    completeOp_ = appUpdateManager->CompleteUpdate();
    co_await engine::wait::until([this] { return !completeOp_ || completeOp_->IsDone(); });
    auto op = std::exchange(completeOp_, nullptr);
    if (!op) co_return;
    host_->log("Update Failed with Error: " + updateErrorName(op->GetError()));
}

}  // namespace vantrel
