/*
 * Turns Play codes into names: the two error enumerations through enumName, the install status
 * through an array indexed by its number.
 */
#include "services/playreview/review_manager.h"
#include "services/playupdate/app_update_manager.h"

namespace snipwell::play {

std::string_view reviewErrorCodeName(ReviewErrorCode e) {
    const std::string_view name = engine::enumName(e);
    return name.empty() ? "Unknown" : name;
}

std::string_view appUpdateErrorCodeName(AppUpdateErrorCode e) {
    const std::string_view name = engine::enumName(e);
    return name.empty() ? "ErrorUnknown" : name;
}

std::string_view appUpdateStatusName(AppUpdateStatus s) {
    static constexpr std::string_view names[] = {"Unknown",    "Pending",   "Downloading", "Downloaded",
                                                 "Installing", "Installed", "Failed",      "Canceled"};
    const auto i = static_cast<int>(s);
    // The range test keeps a foreign number from reading outside the array: 3 gives Downloaded, 8
    // or -1 gives Unknown.
    return i >= 0 && i < 8 ? names[i] : "Unknown";
}

}  // namespace snipwell::play
