/*
 * Adds TweenPosition to the given registry under the name "TweenPosition".
 */
#include "engine/tween/tween_types.h"

#include "engine/reflect/type_registry.h"
#include "engine/tween/tween_position.h"

namespace engine {

void registerTweenTypes(TypeRegistry& registry) {
    registry.add<TweenPosition>("TweenPosition");
}

}  // namespace engine
