#pragma once
// Registers the monetization layer's component types.

namespace engine {
class TypeRegistry;
}

namespace vantrel {
void registerMonetizationTypes(engine::TypeRegistry& registry);
}
