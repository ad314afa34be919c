/*
 * Plays out an in-app update on service timers. GetAppUpdateInfo answers with a snapshot built
 * from the sandbox settings, StartUpdate returns a request object that later timers fill in for
 * the app to poll, and CompleteUpdate finishes a flexible update. The field status_ ties them
 * together: StartUpdate's timers move it along, info() reports it, and CompleteUpdate succeeds
 * only if it is Downloaded.
 */
#include "platform/play/simulated_app_update.h"

#include <algorithm>

namespace snipwell {

using namespace play;

namespace {

constexpr int kProgressSteps = 10;

// A name that matches no enumerator becomes ErrorUnknown, so a misspelt setting makes the call
// fail instead of passing as success.
AppUpdateErrorCode updateError(const std::string& name) {
    return engine::enumFromName<AppUpdateErrorCode>(name).value_or(AppUpdateErrorCode::ErrorUnknown);
}

}  // namespace

class SimulatedAppUpdate::Request : public AppUpdateRequest {
public:
    bool IsDone() const override { return done_; }
    AppUpdateStatus Status() const override { return status_; }
    AppUpdateErrorCode Error() const override { return error_; }
    // Divides as double before narrowing to float: 250 of 1000 bytes gives 0.25. A total of zero
    // reports 0 rather than dividing by it.
    float DownloadProgress() const override {
        return total_ > 0 ? static_cast<float>(static_cast<double>(downloaded_) / static_cast<double>(total_)) : 0.0f;
    }
    int64_t BytesDownloaded() const override { return downloaded_; }
    int64_t TotalBytesToDownload() const override { return total_; }

    bool done_ = false;
    AppUpdateStatus status_ = AppUpdateStatus::Pending;
    AppUpdateErrorCode error_ = AppUpdateErrorCode::NoError;
    int64_t downloaded_ = 0;
    int64_t total_ = 0;
};

// With no update available the version code is 0 and the staleness empty, but priority and size
// are still reported as configured.
AppUpdateInfo SimulatedAppUpdate::info() const {
    AppUpdateInfo i;
    i.Availability = settings_.available ? UpdateAvailability::UpdateAvailable : UpdateAvailability::UpdateNotAvailable;
    i.InstallStatus = status_;
    i.AvailableVersionCode = settings_.available ? settings_.versionCode : 0;
    i.ClientVersionStalenessDays = settings_.available ? settings_.stalenessDays : std::nullopt;
    i.UpdatePriority = settings_.priority;
    i.TotalBytesToDownload = settings_.totalBytes;
    return i;
}

PlayOperationPtr<AppUpdateInfo, AppUpdateErrorCode> SimulatedAppUpdate::GetAppUpdateInfo() {
    auto op = std::make_shared<PlayAsyncOperation<AppUpdateInfo, AppUpdateErrorCode>>();
    // The error is fixed at the call, while info() runs when the timer fires and so shows settings
    // or a status_ changed during the latency.
    const AppUpdateErrorCode error = updateError(settings_.checkError);
    record("GetAppUpdateInfo", {}, "requested");
    after(settings_.latencySeconds, [this, op, error] {
        const AppUpdateInfo result = info();
        Params p{{"error", appUpdateErrorCodeName(error)},
                 {"updateAvailable", settings_.available},
                 {"availableVersionCode", result.AvailableVersionCode},
                 {"priority", result.UpdatePriority}};
        if (result.ClientVersionStalenessDays) p["stalenessDays"] = *result.ClientVersionStalenessDays;
        deliver(
            "GetAppUpdateInfo.done", p,
            [op, error, result] {
                if (error == AppUpdateErrorCode::NoError)
                    op->complete(error, result);
                else
                    op->complete(error);
            },
            false);
    });
    return op;
}

std::shared_ptr<AppUpdateRequest> SimulatedAppUpdate::StartUpdate(const AppUpdateInfo& requested,
                                                                  const AppUpdateOptions& options) {
    auto request = std::make_shared<Request>();
    current_ = request;
    request->total_ = settings_.totalBytes;
    AppUpdateErrorCode error = updateError(settings_.startError);
    // An error named in the settings wins; otherwise both the sandbox now and the info the caller
    // passes in must say an update is available.
    if (error == AppUpdateErrorCode::NoError &&
        (!settings_.available || requested.Availability != UpdateAvailability::UpdateAvailable))
        error = AppUpdateErrorCode::ErrorUpdateUnavailable;
    const bool flexible = options.Type == AppUpdateType::Flexible;
    record("StartUpdate",
           {{"type", flexible ? "Flexible" : "Immediate"},
            {"allowAssetPackDeletion", options.AllowAssetPackDeletion},
            {"availableVersionCode", requested.AvailableVersionCode}},
           error != AppUpdateErrorCode::NoError ? std::string("failing: ") + std::string(appUpdateErrorCodeName(error))
           : settings_.userAccepts              ? "the user accepts"
                                                : "the user declines");
    // Ends the request and copies its status to status_, where CompleteUpdate looks. The app polls
    // the request, so the end is recorded but not sent through deliver.
    auto finish = [this, request](AppUpdateStatus status, AppUpdateErrorCode e) {
        request->status_ = status;
        status_ = status;
        request->error_ = e;
        request->done_ = true;
        record("UpdateRequest", {{"status", appUpdateStatusName(status)}, {"error", appUpdateErrorCodeName(e)}},
               "done");
    };
    if (error != AppUpdateErrorCode::NoError) {
        after(settings_.latencySeconds, [finish, error] { finish(AppUpdateStatus::Failed, error); });
        return request;
    }
    if (!settings_.userAccepts) {
        after(settings_.latencySeconds,
              [finish] { finish(AppUpdateStatus::Canceled, AppUpdateErrorCode::ErrorUserCanceled); });
        return request;
    }
    // Replaces a Downloaded left by an earlier update, which would let CompleteUpdate succeed
    // during this download.
    status_ = AppUpdateStatus::Pending;
    // A download of 5 seconds gives ticks 0.5 s apart, the first at latency + 0.5 and the last at
    // latency + 5. A negative duration counts as 0.
    const double step = std::max(0.0, settings_.downloadSeconds) / kProgressSteps;
    for (int i = 1; i <= kProgressSteps; ++i)
        after(settings_.latencySeconds + step * i, [this, request, i, finish, flexible] {
            // A failure at tick 5 leaves ticks 6 to 10 pending; they stop here.
            if (request->done_) return;
            request->status_ = AppUpdateStatus::Downloading;
            status_ = AppUpdateStatus::Downloading;
            // Checked before the byte count moves, so a failed download of 1000 bytes stays at
            // 400.
            if (settings_.downloadFails && i == kProgressSteps / 2)
                return finish(AppUpdateStatus::Failed, AppUpdateErrorCode::ErrorUpdateFailed);
            // Multiplying first makes the last tick land exactly on the total: 1005 bytes give 100
            // at tick 1 and 1005 at tick 10.
            request->downloaded_ = request->total_ * i / kProgressSteps;
            if (i < kProgressSteps) return;
            // A flexible update's request is done once downloaded; CompleteUpdate installs it.
            finish(flexible ? AppUpdateStatus::Downloaded : AppUpdateStatus::Installed, AppUpdateErrorCode::NoError);
        });
    return request;
}

PlayOperationPtr<VoidResult, AppUpdateErrorCode> SimulatedAppUpdate::CompleteUpdate() {
    auto op = std::make_shared<PlayAsyncOperation<VoidResult, AppUpdateErrorCode>>();
    AppUpdateErrorCode error = updateError(settings_.completeError);
    if (error == AppUpdateErrorCode::NoError && status_ != AppUpdateStatus::Downloaded)
        error = AppUpdateErrorCode::ErrorDownloadNotPresent;
    record("CompleteUpdate", {{"status", appUpdateStatusName(status_)}},
           error == AppUpdateErrorCode::NoError ? "installing; the app would restart" : "failing");
    after(settings_.latencySeconds, [this, op, error] {
        if (error == AppUpdateErrorCode::NoError) status_ = AppUpdateStatus::Installed;
        deliver(
            "CompleteUpdate.done", {{"error", appUpdateErrorCodeName(error)}},
            [op, error] { op->complete(error, VoidResult{}); }, false);
    });
    return op;
}

}  // namespace snipwell
