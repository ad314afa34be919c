/*
 * Finds the facade through one installed function pointer; until installFinder() has run, both
 * look-ups return null.
 */
#include "monetization/core/layer_host.h"

namespace vantrel {

namespace {
LayerHost::Finder finder = nullptr;
}

void LayerHost::installFinder(Finder f) {
    finder = f;
}

LayerHost* LayerHost::of(const engine::World& world) {
    return finder ? finder(&world) : nullptr;
}

LayerHost* LayerHost::current() {
    return finder ? finder(nullptr) : nullptr;
}

}  // namespace vantrel
