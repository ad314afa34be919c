// The type registry a benchmark hands to its application: every layer's types, made once per
// process, as the executable registers them.

#pragma once

namespace engine {
class TypeRegistry;
}

namespace bench {

/// The engine's, core's, gameplay's and the screens' types: what the levels' scenes use.
const engine::TypeRegistry& gameRegistry();

/// The same with the monetization layer's types, for runs that pass through the start-up scene.
const engine::TypeRegistry& gameRegistryWithMonetization();

}  // namespace bench
