/*
 * Registers ZoneTag by name so that a scene can set it.
 */
#include "gameplay/dye/dye_zone_tip.h"

#include "engine/reflect/type_builder.h"

namespace gameplay {

void DyeZoneTip::bind(engine::TypeBuilder<DyeZoneTip>& t) {
    t.field("ZoneTag", &DyeZoneTip::ZoneTag);
}

}  // namespace gameplay
