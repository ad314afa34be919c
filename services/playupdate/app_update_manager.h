/*
 * Declares the interfaces and value types an app update runs through. GetAppUpdateInfo and
 * CompleteUpdate answer with an operation that completes once, while StartUpdate hands back a
 * request to poll. The info from the first call goes into StartUpdate, together with options that
 * pick a flexible or an immediate update.
 */
#pragma once
// Google Play In-App Updates: ask for the update information, start a (flexible) update, follow
// its request until done, then complete the update.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/reflect/enum_traits.h"
#include "services/playreview/play_async_operation.h"

namespace snipwell::play {

// NoError has to stay 0, because PlayAsyncOperation reports success only when its error equals
// Error{}. A caller that wants to accept NoErrorPartiallyAllowed (1) must look at GetError, since
// IsSuccessful is false for it.
enum class AppUpdateErrorCode {
    NoError = 0,
    NoErrorPartiallyAllowed = 1,
    ErrorUnknown = 2,
    ErrorApiNotAvailable = 3,
    ErrorInvalidRequest = 4,
    ErrorUpdateUnavailable = 5,
    ErrorUpdateNotAllowed = 6,
    ErrorDownloadNotPresent = 7,
    ErrorUpdateInProgress = 8,
    ErrorInternalError = 9,
    ErrorUserCanceled = 10,
    ErrorUpdateFailed = 11,
    ErrorPlayStoreNotFound = 12,
    ErrorAppNotOwned = 13,
};
/// The code's name; "ErrorUnknown" for a value outside the enumeration.
std::string_view appUpdateErrorCodeName(AppUpdateErrorCode e);

}  // namespace snipwell::play

// A template can only be specialized from a namespace that encloses it, so snipwell::play is
// closed before this and reopened after.
template <>
struct engine::EnumTraits<snipwell::play::AppUpdateErrorCode> {
    using E = snipwell::play::AppUpdateErrorCode;
    // Each enumerator has its row; a new code needs one too, or its name falls back to
    // ErrorUnknown.
    static constexpr std::pair<std::string_view, E> values[] = {{"NoError", E::NoError},
                                                                {"NoErrorPartiallyAllowed", E::NoErrorPartiallyAllowed},
                                                                {"ErrorUnknown", E::ErrorUnknown},
                                                                {"ErrorApiNotAvailable", E::ErrorApiNotAvailable},
                                                                {"ErrorInvalidRequest", E::ErrorInvalidRequest},
                                                                {"ErrorUpdateUnavailable", E::ErrorUpdateUnavailable},
                                                                {"ErrorUpdateNotAllowed", E::ErrorUpdateNotAllowed},
                                                                {"ErrorDownloadNotPresent", E::ErrorDownloadNotPresent},
                                                                {"ErrorUpdateInProgress", E::ErrorUpdateInProgress},
                                                                {"ErrorInternalError", E::ErrorInternalError},
                                                                {"ErrorUserCanceled", E::ErrorUserCanceled},
                                                                {"ErrorUpdateFailed", E::ErrorUpdateFailed},
                                                                {"ErrorPlayStoreNotFound", E::ErrorPlayStoreNotFound},
                                                                {"ErrorAppNotOwned", E::ErrorAppNotOwned}};
};

namespace snipwell::play {

enum class UpdateAvailability {
    Unknown = 0,
    UpdateNotAvailable = 1,
    UpdateAvailable = 2,
    DeveloperTriggeredUpdateInProgress = 3
};

// The numbers run from 0 to 7 without gaps because appUpdateStatusName uses them as array indexes;
// a new or moved status means changing that array and its bound of 8 as well.
enum class AppUpdateStatus {
    Unknown = 0,
    Pending = 1,
    Downloading = 2,
    Downloaded = 3,
    Installing = 4,
    Installed = 5,
    Failed = 6,
    Canceled = 7
};
std::string_view appUpdateStatusName(AppUpdateStatus s);

enum class AppUpdateType { Flexible = 0, Immediate = 1 };

struct AppUpdateInfo {
    // Starts as UpdateNotAvailable, so a default-built info never announces an update.
    UpdateAvailability Availability = UpdateAvailability::UpdateNotAvailable;
    AppUpdateStatus InstallStatus = AppUpdateStatus::Unknown;
    int AvailableVersionCode = 0;
    // Optional, so that having no day count stays distinct from a count of 0 days.
    std::optional<int> ClientVersionStalenessDays;
    int UpdatePriority = 0;
    int64_t BytesDownloaded = 0;
    int64_t TotalBytesToDownload = 0;
};

struct AppUpdateOptions {
    AppUpdateType Type = AppUpdateType::Flexible;
    bool AllowAssetPackDeletion = false;
    // Asset pack deletion stays off unless the caller passes true.
    static AppUpdateOptions FlexibleAppUpdateOptions(bool allowAssetPackDeletion = false) {
        return {AppUpdateType::Flexible, allowAssetPackDeletion};
    }
    static AppUpdateOptions ImmediateAppUpdateOptions(bool allowAssetPackDeletion = false) {
        return {AppUpdateType::Immediate, allowAssetPackDeletion};
    }
};

/// A started update, followed frame by frame: status, download progress, and IsDone with an error.
class AppUpdateRequest {
public:
    virtual ~AppUpdateRequest() = default;
    virtual bool IsDone() const = 0;
    virtual AppUpdateStatus Status() const = 0;
    virtual AppUpdateErrorCode Error() const = 0;
    /// 0 to 1.
    virtual float DownloadProgress() const = 0;
    virtual int64_t BytesDownloaded() const = 0;
    virtual int64_t TotalBytesToDownload() const = 0;
};

class AppUpdateManager {
public:
    virtual ~AppUpdateManager() = default;
    // Check IsSuccessful before GetResult: the result is an optional that is dereferenced without
    // a test, and a failed operation may have none.
    virtual PlayOperationPtr<AppUpdateInfo, AppUpdateErrorCode> GetAppUpdateInfo() = 0;
    // The returned request has no completion callback, unlike an operation, so the caller has to
    // keep asking IsDone.
    virtual std::shared_ptr<AppUpdateRequest> StartUpdate(const AppUpdateInfo& info,
                                                          const AppUpdateOptions& options) = 0;
    /// Installs a downloaded flexible update (the app restarts on success).
    virtual PlayOperationPtr<VoidResult, AppUpdateErrorCode> CompleteUpdate() = 0;
};

}  // namespace snipwell::play
