/*
 * Binds the variant list under the name that scene files use.
 */
#include "core/level_things.h"

#include "engine/reflect/field_codec.h"

namespace snipwell {

void LevelThings::bindRecord(engine::RecordBuilder<LevelThings>& b) {
    b.field("RandomLevels", &LevelThings::RandomLevels);
}

}  // namespace snipwell
