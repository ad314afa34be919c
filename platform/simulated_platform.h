#pragma once
// The simulated outside services of a desktop run, wired to one world: the shared runtime (service
// time advanced by ServicePump, callbacks through the world's main-thread queue, the event log
// DATA_DIR/events.jsonl), every stand-in steered by the sandbox, installed behind the services'
// interfaces (outsideServices() and the ByteBrew facade) for the lifetime of this object.
// Create it after the world; it may be destroyed before or after it.

#include <filesystem>
#include <memory>

#include "platform/sandbox/sandbox.h"
#include "services/bytebrew/bytebrew.h"
#include "services/outside_services.h"

namespace engine {
class Console;
class World;
}  // namespace engine

namespace snipwell {

class AdScreen;
class EventLog;
class ServiceRuntime;
class SimulatedAndroidClasses;
class SimulatedAnalytics;
class SimulatedAppLovinMax;
class SimulatedAppUpdate;
class SimulatedAppsFlyer;
class SimulatedByteBrew;
class SimulatedConsent;
class SimulatedFirebaseApp;
class SimulatedGoogleMobileAds;
class SimulatedMessaging;
class SimulatedNotifications;
class SimulatedPermissions;
class SimulatedReachability;
class SimulatedRemoteConfig;
class SimulatedReview;
class UtcClock;

struct PlatformOptions {
    Sandbox sandbox;
    /// Where the shipped Remote Config template is (assets/remote_config_template.json) when the
    /// sandbox names none; empty: the server serves nothing.
    std::filesystem::path assetsDir;
    /// The UTC clock the services share; none: the device services' clock (AppServices).
    std::shared_ptr<UtcClock> clock;
    /// A person closes full-screen ads (a window run); otherwise they close after showSeconds.
    bool personClosesAds = false;
};

class SimulatedPlatform {
public:
    SimulatedPlatform(engine::World& world, const std::filesystem::path& dataDir, engine::Console& console,
                      PlatformOptions options = {});
    ~SimulatedPlatform();
    SimulatedPlatform(const SimulatedPlatform&) = delete;
    SimulatedPlatform& operator=(const SimulatedPlatform&) = delete;

    EventLog& eventLog() { return *log_; }
    ServiceRuntime& runtime() { return *runtime_; }
    SimulatedByteBrew& byteBrew() { return *byteBrew_; }
    SimulatedGoogleMobileAds& googleMobileAds() { return *admob_; }
    SimulatedConsent& consent() { return *consent_; }
    SimulatedAppLovinMax& appLovinMax() { return *max_; }
    SimulatedFirebaseApp& firebaseApp() { return *firebase_; }
    SimulatedAnalytics& analytics() { return *analytics_; }
    SimulatedRemoteConfig& remoteConfig() { return *remoteConfig_; }
    SimulatedMessaging& messaging() { return *messaging_; }
    SimulatedAppsFlyer& appsFlyer() { return *appsFlyer_; }
    SimulatedReview& review() { return *review_; }
    SimulatedAppUpdate& appUpdate() { return *update_; }
    SimulatedNotifications& notifications() { return *notifications_; }
    SimulatedPermissions& permissions() { return *permissions_; }
    SimulatedAndroidClasses& androidClasses() { return *androidClasses_; }
    SimulatedReachability& reachability() { return *reachability_; }
    /// What the ad networks have on screen.
    const std::shared_ptr<AdScreen>& adScreen() const { return adScreen_; }

private:
    std::shared_ptr<EventLog> log_;
    std::shared_ptr<ServiceRuntime> runtime_;
    std::shared_ptr<SimulatedReachability> reachability_;
    std::shared_ptr<AdScreen> adScreen_;
    std::shared_ptr<SimulatedByteBrew> byteBrew_;
    std::shared_ptr<SimulatedGoogleMobileAds> admob_;
    std::shared_ptr<SimulatedConsent> consent_;
    std::shared_ptr<SimulatedAppLovinMax> max_;
    std::shared_ptr<SimulatedFirebaseApp> firebase_;
    std::shared_ptr<SimulatedAnalytics> analytics_;
    std::shared_ptr<SimulatedRemoteConfig> remoteConfig_;
    std::shared_ptr<SimulatedMessaging> messaging_;
    std::shared_ptr<SimulatedAppsFlyer> appsFlyer_;
    std::shared_ptr<SimulatedReview> review_;
    std::shared_ptr<SimulatedAppUpdate> update_;
    std::shared_ptr<SimulatedNotifications> notifications_;
    std::shared_ptr<SimulatedPermissions> permissions_;
    std::shared_ptr<SimulatedAndroidClasses> androidClasses_;
    std::unique_ptr<ScopedByteBrew> installedByteBrew_;
    std::unique_ptr<ScopedOutsideServices> installed_;
};

}  // namespace snipwell
