/*
 * Strict parsers for command-line numbers: the whole text must be valid, otherwise they return
 * nothing and put a message in `error`, which stays untouched on success.
 */
#include "engine/app/run_options.h"

#include <charconv>
#include <cmath>

namespace engine {

std::optional<uint64_t> parseCount(std::string_view text, std::string& error) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars would take a leading '-' for signed types only; still, insist on digits alone.
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    // Text that fails the digit check gets a ready-made invalid_argument result, so "-1", "12x"
    // and "" share the error branch below, apart from overflow.
    const auto [ptr, ec] = digits ? std::from_chars(text.data(), end, value)
                                  : std::from_chars_result{text.data(), std::errc::invalid_argument};
    if (ec == std::errc::result_out_of_range) {
        error = "'" + std::string(text) + "' is too large (at most 18446744073709551615)";
        return std::nullopt;
    }
    if (ec != std::errc{} || ptr != end) {
        error = "expected a whole number >= 0, got '" + std::string(text) + "'";
        return std::nullopt;
    }
    return value;
}

std::optional<double> parseSeconds(std::string_view text, std::string& error) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars accepts "inf" and "nan", hence the isfinite test; `ptr != end` rejects trailing
    // text, as in "1.5s".
    if (text.empty() || ec != std::errc{} || ptr != end || !std::isfinite(value)) {
        error = "expected a number of seconds >= 0, got '" + std::string(text) + "'";
        return std::nullopt;
    }
    // "-0" passes, since negative zero is not below zero.
    if (value < 0) {
        error = "must not be negative, got '" + std::string(text) + "'";
        return std::nullopt;
    }
    return value;
}

}  // namespace engine
