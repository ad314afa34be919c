#pragma once
// The input components the engine provides.

namespace engine {

class TypeRegistry;

/// Registers "PointerEventRelay".
void registerInputTypes(TypeRegistry& registry);

}  // namespace engine
