/*
 * Turns MAX error codes and banner positions into fixed texts, the first by a switch, the second
 * by a table lookup. Both return views of string literals, which stay valid for the whole run, and
 * answer "Unknown" for unlisted values.
 */
#include "services/applovinmax/max_types.h"

namespace snipwell::max {

std::string_view errorCodeName(int code) {
    // The enum's underlying type is int, so casting an arbitrary code is well defined; 0, for
    // example, matches no case and reaches the final return.
    switch (static_cast<ErrorCode>(code)) {
        case ErrorCode::Unspecified:
            return "Unspecified";
        case ErrorCode::NoFill:
            return "NoFill";
        case ErrorCode::AdLoadFailed:
            return "AdLoadFailed";
        case ErrorCode::AdDisplayFailed:
            return "AdDisplayFailed";
        case ErrorCode::NetworkError:
            return "NetworkError";
        case ErrorCode::NetworkTimeout:
            return "NetworkTimeout";
        case ErrorCode::NoNetwork:
            return "NoNetwork";
        case ErrorCode::FullscreenAdAlreadyShowing:
            return "FullscreenAdAlreadyShowing";
        case ErrorCode::FullscreenAdNotReady:
            return "FullscreenAdNotReady";
    }
    return "Unknown";
}

std::string_view bannerPositionName(BannerPosition p) {
    // Kept in the enum's numeric order, since the value is the index: BottomLeft, 6, reads
    // names[6].
    static constexpr std::string_view names[] = {"TopLeft",    "TopCenter",    "TopRight",
                                                 "Centered",   "CenterLeft",   "CenterRight",
                                                 "BottomLeft", "BottomCenter", "BottomRight"};
    const auto i = static_cast<int>(p);
    return i >= 0 && i < 9 ? names[i] : "Unknown";
}

}  // namespace snipwell::max
