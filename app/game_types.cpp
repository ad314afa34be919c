/*
 * Fills one registry by calling each layer's registration function in turn, engine first and
 * monetization last, so the check and the game share this set of types.
 */
#include "app/game_types.h"

#include "core/register_core_types.h"
#include "engine/reflect/type_registry.h"
#include "gameplay/register_gameplay_types.h"
#include "monetization/register_monetization_types.h"
#include "screens/register_screen_types.h"

namespace snipwell {

void registerGameTypes(engine::TypeRegistry& registry) {
    engine::registerEngineTypes(registry);
    registerCoreTypes(registry);
    gameplay::registerGameplayTypes(registry);
    registerScreenTypes(registry);
    vantrel::registerMonetizationTypes(registry);
}

}  // namespace snipwell
