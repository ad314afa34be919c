#pragma once
// The conditions of a Remote Config template, evaluated as the server does for the device that
// fetches. An expression is one or more terms joined by "&&":
//   true | false
//   percent <= 25            percent('seed') between 10 and 20     (also <, >, >=)
//   app.version.>=(['1.2'])  app.build.==(['41'])    (==, !=, <, <=, >, >=, contains, notContains)
//   app.firstOpenTimestamp >= ('2026-01-01T00:00:00')               (UTC; also <, <=, >)
//   device.os == 'android'   device.language in ['en-US', 'de-DE']
// "percent" places the install in [0, 100) by a hash of its stable id and the seed, so the same
// install stays in the same share across fetches. Anything else cannot be evaluated.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/clock/utc_clock.h"

namespace snipwell {

/// What the fetching device tells the server about itself.
struct RemoteConfigDevice {
    std::string installId;
    UtcTime firstOpen{};
    std::string appVersion;
    std::string appBuild;
    std::string platform;
    std::string language;
};

/// True or false; nothing when the expression cannot be evaluated, with the reason in `why`.
std::optional<bool> evaluateCondition(std::string_view expression, const RemoteConfigDevice& device,
                                      std::string& why);

/// Where the install falls in [0, 100) for `seed`.
double percentOf(const std::string& installId, std::string_view seed);

}  // namespace snipwell
