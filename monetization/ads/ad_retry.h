#pragma once
// The growing wait before a load is tried again: 2, 4, 8, 16, 32 seconds, then 64 for every
// later attempt.

#include <algorithm>
#include <cmath>

namespace vantrel {

inline double retryDelaySeconds(int attempt) {
    return std::pow(2.0, static_cast<double>(std::min(6, attempt)));
}

/// Counts one more attempt in the manager's retryAttempt, keeps its wait in retryDelay and calls
/// `load` after that wait.
template <class Manager>
void retryLoadLater(Manager& manager, void (Manager::*load)()) {
    ++manager.retryAttempt;
    manager.retryDelay = retryDelaySeconds(manager.retryAttempt);
    manager.invoke(load, static_cast<float>(manager.retryDelay));
}

}  // namespace vantrel
