#pragma once
// A check of JSON text against the limits the JSON reader cannot enforce itself, run before it
// parses: nesting deeper than a bound (the reader recurses once per level and would overflow the
// stack) and numbers beyond the range of a double (the reader throws on those).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct JsonLimitBreach {
    std::size_t byte = 0;  ///< offset of the offending bracket or number, from 0
    std::string reason;    ///< "nested deeper than 64 levels", "the number 1e400 is beyond the range of a double"
};

/// The first place where `text` breaks a limit, or nothing. Never recurses; text inside strings
/// is skipped. Malformed JSON is left for the reader to report.
std::optional<JsonLimitBreach> checkJsonLimits(std::string_view text, int maxDepth);

}  // namespace engine
