#pragma once
// The server side of the simulated Remote Config: a template file in the service's own JSON
// template format, so a tester edits remote values as a developer edits them in the console:
//   {"parameters": {"SDK_adTimerInter": {"defaultValue": {"value": "30"}, "valueType": "NUMBER"},
//                   "SDKTestMode": {"defaultValue": {"useInAppDefault": true}}},
//    "parameterGroups": {"Ads": {"parameters": {...}}}}
//   "conditions": [{"name": "half", "expression": "percent <= 50"}] (remote_config_condition.h)
// A parameter serves the value of the first condition, in the order of "conditions", that matches
// the fetching device and that the parameter has a "conditionalValues" entry for; otherwise its
// default value. "useInAppDefault" (as a default or a conditional value) serves nothing, so the
// app's in-app default applies. A value that does not match its valueType (BOOLEAN, NUMBER, JSON,
// STRING) is reported and not served.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace snipwell {

struct RemoteConfigDevice;

struct RemoteConfigCondition {
    std::string name;
    std::string expression;
};

struct RemoteConfigTemplate {
    /// Key to the text the server serves when no condition applies.
    std::map<std::string, std::string> values;
    /// In the template's order, which is the order they win in.
    std::vector<RemoteConfigCondition> conditions;
    /// Key to condition name to the text served (nothing: the in-app default).
    std::map<std::string, std::map<std::string, std::optional<std::string>>> conditionalValues;
};

/// What the server serves `device`. A condition that cannot be evaluated does not match and is
/// handed to `unevaluable` with the reason, once per call.
std::map<std::string, std::string> serveRemoteConfig(
    const RemoteConfigTemplate& t, const RemoteConfigDevice& device,
    const std::function<void(const RemoteConfigCondition&, const std::string& why)>& unevaluable);

/// Never throws; what is wrong is described in `errors` and left out.
RemoteConfigTemplate parseRemoteConfigTemplate(std::string_view text, std::vector<std::string>& errors);
RemoteConfigTemplate loadRemoteConfigTemplate(const std::filesystem::path& file, std::vector<std::string>& errors);

}  // namespace snipwell
