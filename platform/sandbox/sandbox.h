#pragma once
// The sandbox: one JSON file (--sandbox FILE) that steers every simulated service, so a tester can
// make ads fail, consent be required, remote values change or callbacks go missing without a
// device. Every section and field is optional; what is left out keeps the behaviour of a working
// service (ads fill after a short latency, consent not required, the shipped Remote Config
// template served). assets/sandbox.example.json documents every field.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/runtime/steering.h"

namespace snipwell {

/// How one ad unit (or every unit of a network, by default) answers.
struct AdUnitBehaviour {
    /// Chance that a load fills.
    double fillRate = 1.0;
    /// Seconds from a load to its result.
    double latencySeconds = 0.8;
    /// Every load fails with this code (the network's own codes).
    std::optional<int> forcedError;
    /// Every show fails with this code.
    std::optional<int> forcedShowError;
};

struct AdNetworkSandbox {
    AdUnitBehaviour defaults;
    std::map<std::string, AdUnitBehaviour> units;
    double initLatencySeconds = 0.3;
    /// Seconds between a shown banner's refreshes; 0 turns refresh off.
    double bannerRefreshSeconds = 60.0;
    /// Seconds a full-screen ad stays up before the simulated user closes it.
    double showSeconds = 5.0;
    /// Whether the simulated user watches a rewarded ad long enough for the reward.
    bool userEarnsReward = true;
    /// Chance that a shown ad is clicked.
    double clickRate = 0.0;
    /// AdMob: value of a paid impression in micros, its currency and precision.
    int64_t paidMicros = 1500;
    std::string currencyCode = "USD";
    std::string precision = "Estimated";
    /// MAX: revenue per impression in US dollars (-1: unknown) and the serving network's name.
    double revenueUsd = 0.0015;
    std::string networkName = "AppLovin";
    ServiceSteering steering;

    const AdUnitBehaviour& unit(const std::string& adUnitId) const {
        const auto it = units.find(adUnitId);
        return it == units.end() ? defaults : it->second;
    }
};

struct ConsentSandbox {
    /// The status an update settles on: "NotRequired", "Required" (the form is shown) or "Obtained".
    std::string status = "NotRequired";
    /// DebugGeography when the app does not set one: "Disabled", "EEA" or "NotEEA".
    std::string geography = "Disabled";
    /// The user declines in the form: consent stays Required and ads may not be requested.
    bool userDeclines = false;
    std::optional<int> updateError;
    std::optional<int> formError;
    double latencySeconds = 0.3;
};

struct FirebaseSandbox {
    /// The dependency check's answer, a DependencyStatus name.
    std::string dependencyStatus = "Available";
    double latencySeconds = 0.2;
};

struct AnalyticsSandbox {
    /// Seconds between simulated uploads of the stored events.
    double uploadIntervalSeconds = 30.0;
    bool uploadFails = false;
};

struct RemoteConfigSandbox {
    /// The server's template; empty: assets/remote_config_template.json.
    std::filesystem::path templateFile;
    double latencySeconds = 0.5;
    bool fetchFails = false;
    bool activateFails = false;
    /// Fetches that reach the server within the window before it throttles.
    int throttleAfter = 5;
    double throttleWindowSeconds = 3600.0;
};

struct MessagingSandbox {
    std::string token = "sim-fcm-token-0001";
    double latencySeconds = 1.0;
    bool noToken = false;
};

struct AppsFlyerSandbox {
    double latencySeconds = 0.5;
    int launchStatusCode = 200;
    bool conversionFails = false;
    std::string conversionData = R"({"af_status":"Organic","is_first_launch":true})";
};

struct ByteBrewSandbox {
    double initLatencySeconds = 0.5;
    bool initFails = false;
};

struct ReviewSandbox {
    /// ReviewErrorCode names.
    std::string requestError = "NoError";
    std::string launchError = "NoError";
    double latencySeconds = 0.5;
};

struct UpdateSandbox {
    bool available = false;
    int versionCode = 2;
    std::optional<int> stalenessDays;
    int priority = 0;
    /// AppUpdateErrorCode names.
    std::string checkError = "NoError";
    std::string startError = "NoError";
    std::string completeError = "NoError";
    bool userAccepts = true;
    double latencySeconds = 0.5;
    double downloadSeconds = 5.0;
    int64_t totalBytes = 4'000'000;
    bool downloadFails = false;
};

struct NotificationsSandbox {
    /// The user's answer to the permission request: "Granted", "Denied" or "DeniedAndDontAskAgain".
    std::string permission = "Granted";
    double latencySeconds = 0.5;
    /// Calls that throw, with their exception text: "RegisterNotificationChannel",
    /// "CancelAllNotifications", "SendNotificationWithExplicitID".
    std::map<std::string, std::string> failures;
};

struct ReachabilityChange {
    double atSeconds = 0;
    /// "wifi", "carrier" or "offline".
    std::string to = "offline";
};

struct ReachabilitySandbox {
    std::string initial = "wifi";
    std::vector<ReachabilityChange> changes;
};

/// The device the game runs on, as the services and the screen see it.
struct DeviceSandbox {
    /// "portrait", "portraitUpsideDown", "landscapeLeft" or "landscapeRight"; empty: a window's
    /// shape decides (taller than wide: portrait), else landscape left.
    std::string orientation;
    /// Empty: the game's own version.
    std::string appVersion;
    std::string appBuild = "1";
    /// What Remote Config conditions on "device.os" compare with.
    std::string platform = "android";
    std::string language = "en-US";
};

struct Sandbox {
    DeviceSandbox device;
    AdNetworkSandbox admob;
    AdNetworkSandbox max;
    ConsentSandbox consent;
    FirebaseSandbox firebase;
    AnalyticsSandbox analytics;
    RemoteConfigSandbox remoteConfig;
    MessagingSandbox messaging;
    AppsFlyerSandbox appsFlyer;
    ByteBrewSandbox byteBrew;
    ReviewSandbox review;
    UpdateSandbox update;
    NotificationsSandbox notifications;
    ReachabilitySandbox reachability;
    /// Android-side classes present in the app ("QualityControl" by default).
    std::vector<std::string> androidClasses{"QualityControl"};
    /// Starts (and stays, unless reachability changes say otherwise) without a connection.
    bool offline = false;
    /// Thread and faults of the other services, by service name ("consent", "firebase",
    /// "remoteconfig", "messaging", "appsflyer", "review", "update", "permissions").
    std::map<std::string, ServiceSteering> steering;
};

/// Reads a sandbox from JSON text. Never throws: a field of the wrong kind or out of range is
/// named in `errors` ("admob.fillRate: expected a number from 0 to 1") and keeps its default; a
/// file that is not JSON gives the defaults and one error. `baseDir` resolves relative paths.
Sandbox parseSandbox(std::string_view text, const std::filesystem::path& baseDir, std::vector<std::string>& errors);

/// Reads the file (within the config size limit); errors are prefixed with the file's name.
Sandbox loadSandbox(const std::filesystem::path& file, std::vector<std::string>& errors);

}  // namespace snipwell
