#pragma once
// Registration of the UI and drawing components: Image, Button, Text, LinkText, SpriteRenderer.

namespace engine {

class TypeRegistry;

void registerUiTypes(TypeRegistry& registry);

}  // namespace engine
