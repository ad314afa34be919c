#pragma once
// The growing wait before a failed load is tried again: 2, 4, 8, 16, 32 seconds, then 64 for
// every later attempt.

#include <algorithm>
#include <cmath>

namespace vantrel {

inline double retryDelaySeconds(int attempt) {
    return std::pow(2.0, static_cast<double>(std::min(6, attempt)));
}

}  // namespace vantrel
