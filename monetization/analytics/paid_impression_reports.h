#pragma once
// What every format manager reports when an ad's revenue is paid, per format and network, in the
// order the reports have always gone out (Firebase, ByteBrew, AppsFlyer, the first-session
// markers). The managers call these from their paid handlers, on the main thread.

#include "monetization/analytics/firebase_manager.h"
#include "monetization/core/layer_host.h"

namespace vantrel {

/// An AdMob paid impression of `format`.
void reportAdmobPaid(FirebaseManager::AdFormats format, const snipwell::gma::AdValue& adValue);
/// A MAX paid impression of `format`.
void reportMaxPaid(FirebaseManager::AdFormats format, const snipwell::max::AdInfo& adInfo);
/// The parameterless first-session marker of `format` ("D0_Banner_Imp", ...), through the facade's
/// logEvent, while the session number is at most 1; rewarded interstitials have none.
void reportFirstSessionImpression(FirebaseManager::AdFormats format);

/// A paid impression of a full-screen `format` (interstitial, rewarded video): the ad is on screen
/// now and the time gap runs from now, then the reports above go out; MAX's ends with the log line
/// "OnAdRevenuePaidEvent done".
void reportAdmobFullScreenPaid(LayerHost& host, FirebaseManager::AdFormats format,
                               const snipwell::gma::AdValue& adValue);
void reportMaxFullScreenPaid(LayerHost& host, FirebaseManager::AdFormats format, const snipwell::max::AdInfo& adInfo);

}  // namespace vantrel
