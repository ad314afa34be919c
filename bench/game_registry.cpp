/*
 * Builds the type registries the benchmark applications run on. Both come from one builder, so
 * they differ only in the monetization types.
 */
#include "game_registry.h"

#include "core/register_core_types.h"
#include "engine/reflect/type_registry.h"
#include "gameplay/register_gameplay_types.h"
#include "monetization/register_monetization_types.h"
#include "platform/devtools/dev_tools.h"
#include "platform/test_ads/test_ad_overlay.h"
#include "screens/register_screen_types.h"

namespace bench {
namespace {

engine::TypeRegistry makeRegistry(bool monetization) {
    engine::TypeRegistry t;
    engine::registerEngineTypes(t);
    snipwell::registerCoreTypes(t);
    gameplay::registerGameplayTypes(t);
    snipwell::registerScreenTypes(t);
    snipwell::registerTestAdTypes(t);
    snipwell::registerDevToolTypes(t);
    if (monetization) vantrel::registerMonetizationTypes(t);
    return t;
}

}  // namespace

const engine::TypeRegistry& gameRegistry() {
    // Built on the first call, exactly once even if threads race for it, then shared by each later
    // caller for the rest of the process.
    static const engine::TypeRegistry r = makeRegistry(false);
    return r;
}

const engine::TypeRegistry& gameRegistryWithMonetization() {
    static const engine::TypeRegistry r = makeRegistry(true);
    return r;
}

}  // namespace bench
