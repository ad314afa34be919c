/*
 * Registers TargetTags, the scene field whose list targetTags() returns by value.
 */
#include "gameplay/dye/dye_brush_tip.h"

#include "engine/reflect/type_builder.h"

namespace gameplay {

void DyeBrushTip::bind(engine::TypeBuilder<DyeBrushTip>& t) {
    t.field("TargetTags", &DyeBrushTip::TargetTags);
}

}  // namespace gameplay
