/*
 * Names dependency states and converts Remote Config texts to typed values. The conversions never
 * throw for malformed text but fall back to false or 0, so a caller can't tell a bad value from a
 * real zero.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "services/firebase/firebase_app.h"
#include "services/firebase/remote_config.h"

namespace snipwell::firebase {

std::string_view dependencyStatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavilableMissing:
            return "UnavilableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

namespace {
std::string lower(std::string s) {
    // Taking unsigned char matters: std::tolower is undefined for negative values other than EOF,
    // which a plain char may hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

bool ConfigValue::BooleanValue() const {
    const std::string t = lower(text);
    // The whole text must match, so surrounding spaces make it false, as does an empty text.
    return t == "true" || t == "1" || t == "yes" || t == "on" || t == "y" || t == "t";
}

int64_t ConfigValue::LongValue() const {
    int64_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // Requires the entire text to be consumed: "12.0" stops at the dot, goes on to DoubleValue and
    // returns 12, while "12.5" ends as 0.
    if (ec == std::errc() && ptr == end) return v;
    // Whole numbers written as reals ("12.0") read as integers too.
    const double d = DoubleValue();
    // The bound stays below the int64_t limit of about 9.22e18, so the cast can't overflow.
    if (d == std::floor(d) && std::abs(d) < 9.0e18) return static_cast<int64_t>(d);
    return 0;
}

double ConfigValue::DoubleValue() const {
    if (text.empty()) return 0;
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    // Rejects trailing characters, as in "3px", and also "inf", "nan" and overflowing numbers such
    // as "1e999".
    if (end != text.c_str() + text.size() || !std::isfinite(d)) return 0;
    return d;
}

}  // namespace snipwell::firebase
