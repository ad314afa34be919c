#pragma once
// The level catalogue of the gameplay scene. On its first frame it reads the stored level number
// and activates one variant of that level, drawn with equal chance from the shared random
// generator; it touches no other variant.
//
// Bad data plays on: a stored number outside the catalogue (0, negative, above the last level)
// plays the nearest level of the catalogue, and a variant slot left empty is left out of the draw,
// each with an error line. A level without variants activates nothing; the level screen still
// works, so the player can leave.

#include <vector>

#include "core/level_things.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace snipwell {

class LevelManager : public engine::Component {
public:
    /// Scene fields: Levels.
    static void bind(engine::TypeBuilder<LevelManager>& t);

    /// One entry per level; index = level number - 1.
    std::vector<LevelThings> Levels;
    /// The level number as read from "levelNumber" on the first frame.
    int levelNo = 0;

    /// The level whose variant was picked (levelNo, or the fallback for it); 0 when none.
    int playedLevel() const { return playedLevel_; }
    /// The variant activated on the first frame; empty before then or when none could be.
    engine::ObjectRef activeVariant() const { return activeVariant_; }

protected:
    void start() override;

private:
    void pickVariant();

    int playedLevel_ = 0;
    engine::ObjectRef activeVariant_;
};

}  // namespace snipwell
