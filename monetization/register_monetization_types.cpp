#include "monetization/register_monetization_types.h"

#include "engine/reflect/type_registry.h"
#include "monetization/vantrel.h"
#include "monetization/vantrel_apps_flyer.h"

namespace vantrel {

void registerMonetizationTypes(engine::TypeRegistry& registry) {
    registry.add<Vantrel>("Vantrel");
    registry.add<Vantrel_AppsFlyer>("Vantrel_AppsFlyer");
}

}  // namespace vantrel
