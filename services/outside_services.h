#pragma once
// The outside services installed for this process (the simulated ones on the desktop), as the
// game and the monetization layer reach them. Any may be empty (not installed): callers treat an
// empty one as a service that is not there. ByteBrew has its own static facade.

#include <memory>

#include "engine/core/process_state.h"

namespace snipwell {

class Reachability;
class UtcClock;
namespace gma {
class GoogleMobileAds;
}
namespace ump {
class UserMessagingPlatform;
}
namespace max {
class AppLovinMax;
}
namespace firebase {
class FirebaseApp;
class FirebaseAnalytics;
class FirebaseRemoteConfig;
class FirebaseMessaging;
}  // namespace firebase
namespace appsflyer {
class AppsFlyer;
}
namespace play {
class ReviewManager;
class AppUpdateManager;
}  // namespace play
namespace notifications {
class AndroidNotificationCenter;
class AndroidPermissions;
}  // namespace notifications
namespace android {
class AndroidClasses;
}

struct OutsideServices {
    std::shared_ptr<gma::GoogleMobileAds> googleMobileAds;
    std::shared_ptr<ump::UserMessagingPlatform> consent;
    std::shared_ptr<max::AppLovinMax> appLovinMax;
    std::shared_ptr<firebase::FirebaseApp> firebaseApp;
    std::shared_ptr<firebase::FirebaseAnalytics> analytics;
    std::shared_ptr<firebase::FirebaseRemoteConfig> remoteConfig;
    std::shared_ptr<firebase::FirebaseMessaging> messaging;
    std::shared_ptr<appsflyer::AppsFlyer> appsFlyer;
    std::shared_ptr<play::ReviewManager> review;
    std::shared_ptr<play::AppUpdateManager> appUpdate;
    std::shared_ptr<notifications::AndroidNotificationCenter> notifications;
    std::shared_ptr<notifications::AndroidPermissions> permissions;
    std::shared_ptr<android::AndroidClasses> androidClasses;
    std::shared_ptr<Reachability> reachability;
    /// The UTC wall clock the services and the layer share.
    std::shared_ptr<UtcClock> clock;
};

/// The installed set; empty after engine::ProcessState::resetAll().
OutsideServices& outsideServices();

/// Installs a set for its own lifetime and puts the previous one back after.
class ScopedOutsideServices {
public:
    explicit ScopedOutsideServices(OutsideServices services);
    ~ScopedOutsideServices();
    ScopedOutsideServices(const ScopedOutsideServices&) = delete;
    ScopedOutsideServices& operator=(const ScopedOutsideServices&) = delete;

private:
    OutsideServices previous_;
};

}  // namespace snipwell
