#pragma once
// Draws the colour the customer wishes for when the level's variant wakes, before the
// GirlDyingManager's first frame reads it: ColorId of `Dyeing` becomes a random colour set, and
// the pictures listed in `Tinted` (the locks, the dyed hair, the brush's dye) take that set's
// colour from `Colors`, keeping their own alpha. So the wish in ReqInner and the dye on the brush
// change from play to play and always agree. WetStyles, when given, puts the wet hair of the
// drawn colour on the level's dye manager (the wet picture, the lather's, and the drying frames),
// so the new colour stays on the head through the rinse and the drying.

#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Image;
}  // namespace engine

namespace gameplay {

class GirlDyingManager;

class DyeColourPick : public engine::Component {
public:
    /// Scene fields: Dyeing, Colors, Tinted, WetStyles.
    static void bind(engine::TypeBuilder<DyeColourPick>& t);

    engine::ComponentRef<GirlDyingManager> Dyeing;
    /// One colour per colour set of Dyeing's styles.
    std::vector<engine::Color> Colors;
    /// Pictures that take the drawn colour.
    std::vector<engine::ComponentRef<engine::Image>> Tinted;
    /// Per colour set, kWetPictures sprites: the wet look, then two drying frames for each of the
    /// two frame animations of the manager's HairDryingParent, in their order.
    std::vector<engine::SpriteRef> WetStyles;
    static constexpr size_t kWetPictures = 5;

    /// The set drawn on waking; -1 before.
    int picked() const { return picked_; }

protected:
    void awake() override;

private:
    void wetInColour();

    int picked_ = -1;
};

}  // namespace gameplay
