#pragma once
// Firebase's start: checking (and fixing) the device's dependencies, asynchronously. The result
// arrives on the main thread at the frame's service point.

#include <functional>
#include <string_view>

namespace snipwell::firebase {

enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavilableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
std::string_view dependencyStatusName(DependencyStatus s);

class FirebaseApp {
public:
    virtual ~FirebaseApp() = default;
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onChecked) = 0;
};

}  // namespace snipwell::firebase
