/*
 * Enters the pointer relay component in the registry under its class name.
 */
#include "engine/input/register_input_types.h"

#include "engine/input/pointer_event_relay.h"
#include "engine/reflect/type_registry.h"

namespace engine {

void registerInputTypes(TypeRegistry& registry) {
    registry.add<PointerEventRelay>("PointerEventRelay");
}

}  // namespace engine
