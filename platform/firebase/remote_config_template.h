#pragma once
// The server side of the simulated Remote Config: a template file in the service's own JSON
// template format, so a tester edits remote values as a developer edits them in the console:
//   {"parameters": {"SDK_adTimerInter": {"defaultValue": {"value": "30"}, "valueType": "NUMBER"},
//                   "SDKTestMode": {"defaultValue": {"useInAppDefault": true}}},
//    "parameterGroups": {"Ads": {"parameters": {...}}}}
// Each parameter's default value is what the server serves (conditional values are not
// evaluated); "useInAppDefault" serves nothing, so the app's in-app default applies. A value that
// does not match its valueType (BOOLEAN, NUMBER, JSON, STRING) is reported and not served.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace snipwell {

struct RemoteConfigTemplate {
    /// Key to the text the server serves.
    std::map<std::string, std::string> values;
};

/// Never throws; what is wrong is described in `errors` and left out.
RemoteConfigTemplate parseRemoteConfigTemplate(std::string_view text, std::vector<std::string>& errors);
RemoteConfigTemplate loadRemoteConfigTemplate(const std::filesystem::path& file, std::vector<std::string>& errors);

}  // namespace snipwell
