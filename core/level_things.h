#pragma once
// One entry of the level catalogue: the variants of a level, prepared by the level designers.
// In a scene file: {"RandomLevels": ["Levels/Level1/VariantA", "Levels/Level1/VariantB"]}.

#include <vector>

#include "engine/core/object_ref.h"

namespace engine {
template <class T>
class RecordBuilder;
}

namespace snipwell {

struct LevelThings {
    static void bindRecord(engine::RecordBuilder<LevelThings>& b);

    /// The level's variants; one of them is activated per load of the gameplay scene.
    std::vector<engine::ObjectRef> RandomLevels;
};

}  // namespace snipwell
