#include "services/playreview/review_manager.h"
#include "services/playupdate/app_update_manager.h"

namespace snipwell::play {

std::string_view reviewErrorCodeName(ReviewErrorCode e) {
    switch (e) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::PlayStoreNotFound:
            return "PlayStoreNotFound";
        case ReviewErrorCode::ErrorRequestingFlow:
            return "ErrorRequestingFlow";
        case ReviewErrorCode::ErrorLaunchingFlow:
            return "ErrorLaunchingFlow";
    }
    return "Unknown";
}

std::string_view appUpdateErrorCodeName(AppUpdateErrorCode e) {
    static constexpr std::string_view names[] = {"NoError",
                                                 "NoErrorPartiallyAllowed",
                                                 "ErrorUnknown",
                                                 "ErrorApiNotAvailable",
                                                 "ErrorInvalidRequest",
                                                 "ErrorUpdateUnavailable",
                                                 "ErrorUpdateNotAllowed",
                                                 "ErrorDownloadNotPresent",
                                                 "ErrorUpdateInProgress",
                                                 "ErrorInternalError",
                                                 "ErrorUserCanceled",
                                                 "ErrorUpdateFailed",
                                                 "ErrorPlayStoreNotFound",
                                                 "ErrorAppNotOwned"};
    const auto i = static_cast<int>(e);
    return i >= 0 && i < 14 ? names[i] : "ErrorUnknown";
}

std::string_view appUpdateStatusName(AppUpdateStatus s) {
    static constexpr std::string_view names[] = {"Unknown",    "Pending",   "Downloading", "Downloaded",
                                                 "Installing", "Installed", "Failed",      "Canceled"};
    const auto i = static_cast<int>(s);
    return i >= 0 && i < 8 ? names[i] : "Unknown";
}

}  // namespace snipwell::play
