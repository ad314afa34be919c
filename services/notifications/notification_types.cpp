/*
 * Maps a permission answer to fixed text: the enumerator's name behind the prefix Permission, or
 * Unknown for a value outside the three answers.
 */
#include "services/notifications/android_notifications.h"

namespace snipwell::notifications {

std::string_view permissionAnswerName(PermissionAnswer a) {
    switch (a) {
        case PermissionAnswer::Granted:
            return "PermissionGranted";
        case PermissionAnswer::Denied:
            return "PermissionDenied";
        case PermissionAnswer::DeniedAndDontAskAgain:
            return "PermissionDeniedAndDontAskAgain";
    }
    return "Unknown";
}

}  // namespace snipwell::notifications
