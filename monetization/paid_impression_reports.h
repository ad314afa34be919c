#pragma once
// What every format manager reports when an ad's revenue is paid, per format and network, in the
// order the reports have always gone out (Firebase, ByteBrew, AppsFlyer, the first-session
// markers). The managers call these from their paid handlers, on the main thread.

#include "monetization/firebase_manager.h"

namespace vantrel {

/// An AdMob paid impression of `format`.
void reportAdmobPaid(FirebaseManager::AdFormats format, const snipwell::gma::AdValue& adValue);
/// A MAX paid impression of `format`.
void reportMaxPaid(FirebaseManager::AdFormats format, const snipwell::max::AdInfo& adInfo);
/// The parameterless first-session marker of `format` ("D0_Banner_Imp", ...), through the facade's
/// logEvent, while the session number is at most 1; rewarded interstitials have none.
void reportFirstSessionImpression(FirebaseManager::AdFormats format);

}  // namespace vantrel
