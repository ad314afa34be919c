#pragma once
// Reads every remote switch from Remote Config at once, by its remote key.

#include "monetization/core/remote_values.h"

namespace snipwell::firebase {
class FirebaseRemoteConfig;
}

namespace vantrel {

RemoteValues readRemoteValues(snipwell::firebase::FirebaseRemoteConfig& remote);

}  // namespace vantrel
