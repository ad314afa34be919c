/*
 * Keeps at most one callback per owner and runs those still listed when it is destroyed.
 */
#include "gameplay/shared/world_teardown.h"

#include <algorithm>

namespace gameplay {

WorldTeardown::~WorldTeardown() {
    // Moved out first, so a callback that calls unwatch() cannot alter the list being walked.
    const auto watchers = std::move(watchers_);
    for (const auto& [owner, forget] : watchers) forget(owner);
}

void WorldTeardown::watch(void* owner, Forget forget) {
    unwatch(owner);
    watchers_.emplace_back(owner, forget);
}

void WorldTeardown::unwatch(const void* owner) {
    std::erase_if(watchers_, [owner](const auto& w) { return w.first == owner; });
}

}  // namespace gameplay
