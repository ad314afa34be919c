/*
 * Keeps one service set per process and swaps it by scope: the constructor moves the old set into
 * previous_, the destructor moves it back. Nested scopes must end in reverse order, or a set whose
 * scope is over comes back.
 */
#include "services/outside_services.h"

#include <utility>

#include "services/applovinmax/applovin_max.h"
#include "services/appsflyer/appsflyer.h"
#include "services/clock/utc_clock.h"
#include "services/firebase/firebase_analytics.h"
#include "services/firebase/firebase_app.h"
#include "services/firebase/firebase_messaging.h"
#include "services/firebase/remote_config.h"
#include "services/googlemobileads/google_mobile_ads.h"
#include "services/googlemobileads/user_messaging_platform.h"
#include "services/notifications/android_notifications.h"
#include "services/playreview/review_manager.h"
#include "services/playupdate/app_update_manager.h"
#include "services/qualitycontrol/android_classes.h"
#include "services/reachability/reachability.h"

namespace snipwell {

OutsideServices& outsideServices() {
    static engine::ProcessValue<OutsideServices> installed{OutsideServices{}};
    return *installed;
}

ScopedOutsideServices::ScopedOutsideServices(OutsideServices services)
    : previous_(std::exchange(outsideServices(), std::move(services))) {}

ScopedOutsideServices::~ScopedOutsideServices() {
    // Overwriting the current set releases its shared pointers, so a service held nowhere else is
    // destroyed here.
    outsideServices() = std::move(previous_);
}

}  // namespace snipwell
