#pragma once
// Value types of Google Mobile Ads as the game's ad managers use them.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace snipwell::gma {

/// Load error codes (AdRequest.ERROR_CODE_*).
enum class AdErrorCode { InternalError = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3 };

/// Error codes of a full-screen ad that fails to show (FullScreenContentCallback).
enum class FullScreenErrorCode {
    InternalError = 0,
    AdReused = 1,
    NotReady = 2,
    AppNotForeground = 3,
    MediationShowError = 4
};

/// A load or show error: the code, its message and the SDK's domain ("com.google.android.gms.ads").
struct AdError {
    int code = 0;
    std::string message;
    std::string domain = "com.google.android.gms.ads";

    int GetCode() const { return code; }
    const std::string& GetMessage() const { return message; }
};
using LoadAdError = AdError;

/// How exact a paid event's value is.
enum class PrecisionType { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
std::string_view precisionTypeName(PrecisionType p);

/// A paid impression's value: `Value` in millionths of `CurrencyCode`'s unit.
struct AdValue {
    int64_t Value = 0;
    std::string CurrencyCode;
    PrecisionType Precision = PrecisionType::Unknown;
};

/// What a rewarded ad grants.
struct Reward {
    std::string Type;
    double Amount = 0;
};

/// An ad request; banners carry network extras such as "collapsible" = "top".
struct AdRequest {
    std::map<std::string, std::string> Extras;
    void AddExtra(const std::string& key, const std::string& value) { Extras[key] = value; }
};

/// Banner size in density-independent pixels.
struct AdSize {
    int Width = 320;
    int Height = 50;
    bool adaptive = false;

    static constexpr int FullWidth = -1;
    static AdSize Banner() { return {320, 50, false}; }
    static AdSize MediumRectangle() { return {300, 250, false}; }
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

/// Where a banner view sits on screen.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };
std::string_view adPositionName(AdPosition p);

/// Initialisation result per mediation adapter.
struct InitializationStatus {
    std::map<std::string, bool> adapterReady;
};

/// Google's published sample ad unit ids, which always fill.
namespace sample_units {
inline constexpr std::string_view kBanner = "ca-app-pub-3940256099942544/6300978111";
inline constexpr std::string_view kInterstitial = "ca-app-pub-3940256099942544/1033173712";
inline constexpr std::string_view kRewarded = "ca-app-pub-3940256099942544/5224354917";
inline constexpr std::string_view kRewardedInterstitial = "ca-app-pub-3940256099942544/5354046379";
inline constexpr std::string_view kAppOpen = "ca-app-pub-3940256099942544/3419835294";
}  // namespace sample_units

}  // namespace snipwell::gma
