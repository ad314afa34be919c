#pragma once
// A stand-in for the app's Android-side classes: the named classes exist (the quality-control
// agent "QualityControl" by default) and their static calls are recorded; anything else fails as
// the bridge does, with a ClassNotFoundException.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/simulated_service.h"
#include "services/qualitycontrol/android_classes.h"

namespace snipwell {

class SimulatedAndroidClasses : public android::AndroidClasses, public SimulatedService {
public:
    SimulatedAndroidClasses(std::shared_ptr<ServiceRuntime> runtime, std::vector<std::string> classes)
        : SimulatedService(std::move(runtime), "android"), classes_(classes.begin(), classes.end()) {}

    std::optional<std::string> CallStatic(const std::string& className, const std::string& methodName) override {
        Params p{{"class", className}, {"method", methodName}};
        if (!classes_.count(className)) {
            record("CallStatic", p, "threw: ClassNotFoundException");
            return "java.lang.ClassNotFoundException: " + className;
        }
        calls_.push_back(className + "." + methodName);
        record("CallStatic", p, "called");
        return std::nullopt;
    }
    /// "Class.method" per successful call, in order.
    const std::vector<std::string>& calls() const { return calls_; }

private:
    std::set<std::string> classes_;
    std::vector<std::string> calls_;
};

}  // namespace snipwell
