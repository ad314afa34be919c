#pragma once
// The drawing components the engine provides.

namespace engine {

class TypeRegistry;

/// Registers "Camera".
void registerRenderTypes(TypeRegistry& registry);

}  // namespace engine
