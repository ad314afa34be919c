#pragma once
// Counter and level-number steps on values read from the preference store, which may hold any
// integer: a step past the end of the int range stays at the end instead of overflowing.

#include <cstdint>
#include <limits>

namespace snipwell {

/// `value + step`, held within the range of int32_t.
constexpr int32_t clampedStep(int32_t value, int32_t step) {
    const int64_t sum = static_cast<int64_t>(value) + step;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

}  // namespace snipwell
