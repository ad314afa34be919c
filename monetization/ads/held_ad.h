#pragma once
// The one ad or banner view a manager holds, with the handlers subscribed to its events: a
// handler of an ad no longer held must never run, so they go together.

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/signal.h"

namespace vantrel {

/// Drops the held ad's handlers, destroys it and forgets it; false when none was held.
template <class Ad>
bool destroyHeldAd(std::shared_ptr<Ad>& held, std::vector<engine::Connection>& handlers) {
    if (!held) return false;
    handlers.clear();
    held->Destroy();
    held.reset();
    return true;
}

/// Holds `loaded` instead, destroying the held ad unless it is that one and dropping the held
/// ad's handlers; the caller subscribes the new ones.
template <class Ad>
void holdLoadedAd(std::shared_ptr<Ad>& held, std::shared_ptr<Ad> loaded, std::vector<engine::Connection>& handlers) {
    handlers.clear();
    if (held && held != loaded) held->Destroy();
    held = std::move(loaded);
}

}  // namespace vantrel
