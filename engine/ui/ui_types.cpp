/*
 * Enters the UI components in the given registry, each under a string equal to its class name.
 */
#include "engine/ui/ui_types.h"

#include "engine/reflect/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/link_text.h"
#include "engine/ui/text.h"

namespace engine {

void registerUiTypes(TypeRegistry& registry) {
    registry.add<Image>("Image");
    registry.add<Button>("Button");
    registry.add<Text>("Text");
    registry.add<LinkText>("LinkText");
}

}  // namespace engine
