#pragma once
// Value types of AppLovin MAX as the ad managers use them.

#include <string>
#include <string_view>

namespace snipwell::max {

/// MaxSdkBase.ErrorCode values the stand-in answers with.
enum class ErrorCode {
    Unspecified = -1,
    NoFill = 204,
    AdLoadFailed = -5001,
    AdDisplayFailed = -4205,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
};
std::string_view errorCodeName(int code);

struct ErrorInfo {
    int Code = 0;
    std::string Message;
    int MediatedNetworkErrorCode = 0;
    std::string MediatedNetworkErrorMessage;
};

/// What MAX tells about a served ad; `Revenue` in US dollars, -1 when unknown.
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;  // "BANNER", "MREC", "INTER", "REWARDED", "APPOPEN"
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    double Revenue = -1;
    std::string RevenuePrecision;  // "publisher_defined", "exact", "estimated", "undefined"
};

struct Reward {
    std::string Label;
    int Amount = 0;
};

/// MaxSdkBase.BannerPosition; the ad-view (MRec) position uses the same values.
enum class BannerPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};
using AdViewPosition = BannerPosition;
std::string_view bannerPositionName(BannerPosition p);

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

struct SdkConfiguration {
    bool IsSuccessfullyInitialized = false;
    std::string CountryCode;
};

}  // namespace snipwell::max
