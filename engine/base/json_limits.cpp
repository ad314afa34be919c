/*
 * Scans JSON text once, from left to right, keeping a bracket depth and whether it is inside a
 * string, and returns at the first breach with its byte offset.
 */
#include "engine/base/json_limits.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

bool isNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

/// Shown numbers are cut short: a hostile one may be megabytes of digits.
std::string shown(std::string_view number) {
    constexpr std::size_t kShown = 24;
    if (number.size() <= kShown) return std::string(number);
    return std::string(number.substr(0, kShown)) + "...";
}

}  // namespace

std::optional<JsonLimitBreach> checkJsonLimits(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skipping the character after a backslash keeps an escaped quote from ending the
            // string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                // With maxDepth 2, "[[[" is refused at byte 2.
                if (++depth > maxDepth)
                    return JsonLimitBreach{i, "nested deeper than " + std::to_string(maxDepth) + " levels"};
                break;
            case ']':
            case '}':
                // A stray closing bracket must not take the depth below 0, or later nesting would
                // be allowed extra levels.
                if (depth > 0) --depth;
                break;
            default:
                if (c == '-' || (c >= '0' && c <= '9')) {
                    std::size_t end = i;
                    while (end < text.size() && isNumberChar(text[end])) ++end;
                    // strtod needs a terminating null, which a string_view does not promise, hence
                    // the copy.
                    const std::string number(text.substr(i, end - i));
                    errno = 0;
                    const double value = std::strtod(number.c_str(), nullptr);
                    // ERANGE may also be set for numbers too small: 1e-400 comes out near 0 and
                    // passes, while 1e400 becomes infinite and is refused.
                    if (errno == ERANGE && std::isinf(value))
                        return JsonLimitBreach{i, "the number " + shown(number) + " is beyond the range of a double"};
                    // Stops on the number's last character, as the loop's own ++i moves past it.
                    i = end - 1;
                }
                break;
        }
    }
    return std::nullopt;
}

}  // namespace engine
