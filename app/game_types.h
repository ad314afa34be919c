#pragma once
// Every component type of the game, registered once for a run or a check.

namespace engine {
class TypeRegistry;
}

namespace snipwell {

/// The engine's, the game's and the monetization layer's types.
void registerGameTypes(engine::TypeRegistry& registry);

}  // namespace snipwell
