#pragma once
// The layer's one connection to Firebase: readiness, the count of app sessions with the session
// gate of app-open ads, the remote-value getters, and every analytics report (custom events,
// level progression, ad reports of both networks, the MAX impression-revenue event). A plain
// object made on first use that lives for the rest of the process; main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/reflect/enum_traits.h"

namespace snipwell::gma {
struct AdValue;
}
namespace snipwell::max {
struct AdInfo;
}
namespace snipwell::firebase {
struct TaskResult;
enum class DependencyStatus;
}  // namespace snipwell::firebase

namespace vantrel {

class FirebaseManager {
public:
    enum class LevelType { Classic = 0, Boss = 1, Multiplayer = 2, Challenge = 3 };
    enum class LevelStatus { LevelStart = 0, LevelFailed = 1, LevelComplete = 2, LevelSkip = 3 };
    enum class AdFormats {
        Banner = 0,
        MedRect = 1,
        OpenAd = 2,
        Interestitial = 3,
        RewardedVideo = 4,
        RewardedInterestitial = 5
    };
    enum class AdStatus { AdRequest = 0, AdImpression = 1, AdClick = 2, AdPaid = 3 };
    enum class LevelFailReason { NotApplicable = 0, OutOfTime = 1, OutOfMoves = 2, Collided = 3 };

    /// A default registered with Remote Config: a flag or a 32-bit integer.
    using RemoteDefault = std::variant<bool, int>;

    /// The one manager, made on first use.
    static FirebaseManager& Instance();
    /// Forgets the manager (tests; ProcessState::resetAll does it too).
    static void resetInstance();

    std::map<std::string, RemoteDefault> defaults;
    bool _FirebaseOkToUse = false;
    int SDKsessionNumber = 0;
    int SDKSessionNumberToShowOpenAdFrom = 0;
    int currentLevelNumber = -1;
    std::string currentLevelType = "Default";
    std::string currentLevelStatus = "Default";
    std::function<void(std::map<std::string, RemoteDefault>&)> customRemoteValuesFuntion;
    std::function<void()> setGameLogicRemoteValuesFuntion;

    // ---- start-up: session, dependency check, defaults, fetch and activate ----
    /// Runs once, on the facade's frame after consent.
    void InitializeFirebase();
    /// Hands the remote values to their owners in one step and releases the rest of the start-up.
    void FetchComplete(const snipwell::firebase::TaskResult& fetchTask);
    // The chain's answers, on the main thread, each taken once per launch.
    void onDependenciesChecked(snipwell::firebase::DependencyStatus status);
    void onDefaultsSet();
    void onFetched(const snipwell::firebase::TaskResult& fetch);
    void setFirebaseRemoteValuesGameLogicFN(
        std::function<void(std::map<std::string, RemoteDefault>&)> _customRemoteValuesFuntion,
        std::function<void()> GameLogicRemoteValuesFuntion);
    void callFirebaseCustomDefaults();

    /// Through the facade's log; nothing while no facade exists.
    void log(const std::string& msg);

    bool isFirebaseOkToUse() const { return _FirebaseOkToUse; }
    /// Counts one session in "SDKsessionNumber".
    void updateSessionNumber();
    bool shouldShowOpenAdsBasedOnSessionNo();

    int64_t getRemoteLong(const std::string& key, int64_t DefaultValue);
    bool getRemoteValuebool(const std::string& key, bool DefaultValue);
    double getValueDouble(const std::string& key, double DefaultValue);
    std::string getValueString(const std::string& key, const std::string& DefaultValue);
    /// The remote level threshold of interstitials: 2 until Firebase is ready.
    static double GetLevelNo();

    void logEvent(const std::string& eventName);
    /// An absent parameter name is passed as null.
    void logEventWithStringValueParameter(const std::string& eventName, const std::string* parameterName,
                                          const std::string& parameterValue);
    void logEventWithIntValueParameter(const std::string& eventName, const std::string* parameterName,
                                       int parameterValue);
    void logLevelProgression(LevelStatus status, LevelType type, int LevelNumber, LevelFailReason reason);
    void logAdmobData(AdStatus status, AdFormats format, const std::string& placeholderName,
                      const snipwell::gma::AdValue* adValue);
    void logMaxAdData(AdStatus status, AdFormats format, const std::string& placeholderName,
                      const snipwell::max::AdInfo* adInfo);
    /// "ad_impression" for a MAX paid impression: sent while Firebase is ready, whatever the
    /// custom-log switch says.
    void logMaxImpressionRevenue(const snipwell::max::AdInfo& adInfo);

private:
    /// The two gates in order; false (with their log line) when the report must stop.
    bool passesGates(const char* notReadyMessage);
};

/// AdMob revenue in currency units, computed in single precision as the reports require.
double admobRevenue(int64_t micros);

}  // namespace vantrel

template <>
struct engine::EnumTraits<vantrel::FirebaseManager::LevelType> {
    using E = vantrel::FirebaseManager::LevelType;
    static constexpr std::pair<std::string_view, E> values[] = {
        {"Classic", E::Classic}, {"Boss", E::Boss}, {"Multiplayer", E::Multiplayer}, {"Challenge", E::Challenge}};
};
template <>
struct engine::EnumTraits<vantrel::FirebaseManager::LevelStatus> {
    using E = vantrel::FirebaseManager::LevelStatus;
    static constexpr std::pair<std::string_view, E> values[] = {{"LevelStart", E::LevelStart},
                                                                {"LevelFailed", E::LevelFailed},
                                                                {"LevelComplete", E::LevelComplete},
                                                                {"LevelSkip", E::LevelSkip}};
};
template <>
struct engine::EnumTraits<vantrel::FirebaseManager::AdFormats> {
    using E = vantrel::FirebaseManager::AdFormats;
    static constexpr std::pair<std::string_view, E> values[] = {{"Banner", E::Banner},
                                                                {"MedRect", E::MedRect},
                                                                {"OpenAd", E::OpenAd},
                                                                {"Interestitial", E::Interestitial},
                                                                {"RewardedVideo", E::RewardedVideo},
                                                                {"RewardedInterestitial", E::RewardedInterestitial}};
};
template <>
struct engine::EnumTraits<vantrel::FirebaseManager::AdStatus> {
    using E = vantrel::FirebaseManager::AdStatus;
    static constexpr std::pair<std::string_view, E> values[] = {
        {"AdRequest", E::AdRequest}, {"AdImpression", E::AdImpression}, {"AdClick", E::AdClick}, {"AdPaid", E::AdPaid}};
};
template <>
struct engine::EnumTraits<vantrel::FirebaseManager::LevelFailReason> {
    using E = vantrel::FirebaseManager::LevelFailReason;
    static constexpr std::pair<std::string_view, E> values[] = {{"NotApplicable", E::NotApplicable},
                                                                {"OutOfTime", E::OutOfTime},
                                                                {"OutOfMoves", E::OutOfMoves},
                                                                {"Collided", E::Collided}};
};
