/*
 * Asks the world in awake() to keep its object, so later scene loads leave it in place.
 */
#include "screens/dummy_bar_loaded.h"

#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"

namespace snipwell {

void DummyBarLoaded::bind(engine::TypeBuilder<DummyBarLoaded>&) {}

void DummyBarLoaded::awake() {
    world().keepAlive(gameObject());
}

}  // namespace snipwell
