#include "engine/ui/ui_types.h"

#include "engine/reflect/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace engine {

void registerUiTypes(TypeRegistry& registry) {
    registry.add<Image>("Image");
    registry.add<Button>("Button");
}

}  // namespace engine
