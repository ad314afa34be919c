/*
 * Wires one world to a full set of simulated services and takes that wiring down again. The
 * constructor builds from the bottom up: clock and runtime first, then reachability and the two
 * state queries (online, foreground), then the services that take them, and only then the
 * publishing of the whole set. The services built here share the one runtime_, and the two ad
 * networks also share adScreen_. The destructor withdraws the published set before it stops the
 * worker and clears what is pending.
 */
#include "platform/simulated_platform.h"

#include <optional>

#include "engine/app/headless_app.h"
#include "engine/core/world.h"
#include "engine/input/app_focus.h"
#include "platform/android/simulated_android_classes.h"
#include "platform/applovinmax/simulated_applovin_max.h"
#include "platform/appsflyer/simulated_appsflyer.h"
#include "platform/event_log.h"
#include "platform/firebase/simulated_analytics.h"
#include "platform/firebase/simulated_firebase_app.h"
#include "platform/firebase/simulated_messaging.h"
#include "platform/firebase/simulated_remote_config.h"
#include "platform/googlemobileads/simulated_consent.h"
#include "platform/googlemobileads/simulated_google_mobile_ads.h"
#include "platform/notifications/simulated_notifications.h"
#include "platform/play/simulated_app_update.h"
#include "platform/play/simulated_review.h"
#include "platform/reachability/simulated_reachability.h"
#include "platform/runtime/service_pump.h"
#include "platform/runtime/service_runtime.h"
#include "platform/simulated_bytebrew.h"
#include "platform/test_ads/ad_screen.h"
#include "services/clock/app_utc_clock.h"

namespace snipwell {

namespace {
// The match is exact and case-sensitive. An empty or unknown name gives nullopt, and the caller
// then leaves the device's orientation unpinned.
std::optional<engine::ScreenOrientation> orientationFromName(const std::string& name) {
    using engine::ScreenOrientation;
    if (name == "portrait") return ScreenOrientation::Portrait;
    if (name == "portraitUpsideDown") return ScreenOrientation::PortraitUpsideDown;
    if (name == "landscapeLeft") return ScreenOrientation::LandscapeLeft;
    if (name == "landscapeRight") return ScreenOrientation::LandscapeRight;
    return std::nullopt;
}
}  // namespace

SimulatedPlatform::SimulatedPlatform(engine::World& world, const std::filesystem::path& dataDir,
                                     engine::Console& console, PlatformOptions options)
    : log_(std::make_shared<EventLog>(EventLog::pathIn(dataDir), console)) {
    const Sandbox& sb = options.sandbox;
    // The runtime and the published set receive this same clock object, so both read the same
    // time.
    std::shared_ptr<UtcClock> clock = options.clock ? options.clock : std::make_shared<AppUtcClock>(world.app());
    runtime_ = std::make_shared<ServiceRuntime>(world.mainThreadQueue(), world.app().random(), clock, log_, console);
    runtime_->setDiskWriter(world.diskWriter());
    runtime_->steer("admob", sb.admob.steering);
    runtime_->steer("max", sb.max.steering);
    // These entries are applied after the two above, so one named "admob" or "max" is steered a
    // second time here.
    for (const auto& [service, steering] : sb.steering) runtime_->steer(service, steering);

    // Null when the app is not a HeadlessApp. The orientation is then not pinned and reachability
    // changes are not passed on to a device.
    auto* device = dynamic_cast<engine::HeadlessApp*>(&world.app());
    if (device) {
        if (const auto o = orientationFromName(sb.device.orientation)) device->pinOrientation(*o);
    }
    // A copy, so that a missing app version can be filled in from the app while the sandbox stays
    // as given.
    DeviceSandbox deviceInfo = sb.device;
    if (deviceInfo.appVersion.empty()) deviceInfo.appVersion = world.app().version();
    reachability_ = std::make_shared<SimulatedReachability>(runtime_, sb.reachability, sb.offline,
                                                            [device](engine::InternetReachability r) {
                                                                if (device) device->setInternetReachability(r);
                                                            });
    // Captures a plain pointer, so it may be called only while the reachability object lives. The
    // member reachability_ is declared before the services that take this function and is
    // therefore released after them.
    std::function<bool()> online = [r = reachability_.get()] { return r->isReachable(); };
    // Captures the world by reference, so it must not be called once the world is gone.
    std::function<bool()> foreground = [&world] { return world.system<engine::AppFocus>().focused(); };

    byteBrew_ = std::make_shared<SimulatedByteBrew>(
        runtime_, SimulatedByteBrewOptions{sb.byteBrew.initLatencySeconds, sb.byteBrew.initFails});
    admob_ = std::make_shared<SimulatedGoogleMobileAds>(runtime_, sb.admob, foreground, online);
    consent_ = std::make_shared<SimulatedConsent>(runtime_, sb.consent, dataDir / "consent.json", online);
    max_ = std::make_shared<SimulatedAppLovinMax>(runtime_, sb.max, foreground, online);
    // The weak pointer keeps the ad screen from prolonging the runtime's life. Once the runtime is
    // gone the time reads 0.0, so an ad closable at 12.5 counts as not yet closable.
    adScreen_ =
        std::make_shared<AdScreen>(options.personClosesAds, [runtime = std::weak_ptr<ServiceRuntime>(runtime_)] {
            auto r = runtime.lock();
            return r ? r->now() : 0.0;
        });
    // Both networks write to one screen, so a full-screen ad from either replaces whatever the
    // other had there.
    admob_->setAdScreen(adScreen_);
    max_->setAdScreen(adScreen_);
    firebase_ = std::make_shared<SimulatedFirebaseApp>(runtime_, sb.firebase);
    analytics_ =
        std::make_shared<SimulatedAnalytics>(runtime_, sb.analytics, dataDir / "analytics_pending.jsonl", online);
    std::filesystem::path served = sb.remoteConfig.templateFile;
    // The sandbox's own file wins. Otherwise an assetsDir of "assets" gives
    // "assets/remote_config_template.json", and with both empty the path stays empty.
    if (served.empty() && !options.assetsDir.empty()) served = options.assetsDir / "remote_config_template.json";
    remoteConfig_ = std::make_shared<SimulatedRemoteConfig>(runtime_, sb.remoteConfig, served,
                                                            dataDir / "remote_config.json", online, deviceInfo);
    messaging_ = std::make_shared<SimulatedMessaging>(runtime_, sb.messaging, online);
    appsFlyer_ = std::make_shared<SimulatedAppsFlyer>(runtime_, sb.appsFlyer, online);
    review_ = std::make_shared<SimulatedReview>(runtime_, sb.review);
    update_ = std::make_shared<SimulatedAppUpdate>(runtime_, sb.update);
    notifications_ = std::make_shared<SimulatedNotifications>(runtime_, sb.notifications);
    permissions_ = std::make_shared<SimulatedPermissions>(runtime_, sb.notifications);
    androidClasses_ = std::make_shared<SimulatedAndroidClasses>(runtime_, sb.androidClasses);

    installedByteBrew_ = std::make_unique<ScopedByteBrew>(byteBrew_);
    OutsideServices set;
    set.googleMobileAds = admob_;
    set.consent = consent_;
    set.appLovinMax = max_;
    set.firebaseApp = firebase_;
    set.analytics = analytics_;
    set.remoteConfig = remoteConfig_;
    set.messaging = messaging_;
    set.appsFlyer = appsFlyer_;
    set.review = review_;
    set.appUpdate = update_;
    set.notifications = notifications_;
    set.permissions = permissions_;
    set.androidClasses = androidClasses_;
    set.reachability = reachability_;
    set.clock = clock;
    installed_ = std::make_unique<ScopedOutsideServices>(std::move(set));
    // Attached last, so every service exists and is installed before the pump is given the
    // runtime.
    world.system<ServicePump>().attach(runtime_);
}

// Uninstalls in the reverse order of installation, so callers can no longer reach the services
// through the shared access points while the runtime winds down. The members themselves are
// released after this body.
SimulatedPlatform::~SimulatedPlatform() {
    // The world may be gone already (the app ends the run first); nothing here touches it.
    installed_.reset();
    installedByteBrew_.reset();
    // Callbacks still on the SDK thread finish before the services go.
    runtime_->worker().stop();
    // Comes after the stop, so that anything queued by a callback finishing on the worker is
    // dropped too.
    runtime_->dropPending();
}

}  // namespace snipwell
