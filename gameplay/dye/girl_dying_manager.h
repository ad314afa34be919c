#pragma once
// Chooses the look of a dye level: on its first frame it sets the level's count of locks to dye
// (TotalHairsToDye) and hands the activity controller the three pictures of colour set ColorId
// (hair after drying, final hair with streaks, streak picture), and shows the final look in
// ReqInner as the customer's wish. A ColorId outside the sets falls back to set 0, with an error.

#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Image;
}  // namespace engine

namespace gameplay {

class DyeCharManager;

class GirlDyingManager : public engine::Component {
public:
    /// Scene fields: styles, ColorId, TotalHairsToDye, ReqInner, DyingManage.
    static void bind(engine::TypeBuilder<GirlDyingManager>& t);

    /// Three per colour set: after drying, final with streaks, streak picture.
    std::vector<engine::SpriteRef> styles;
    /// The colour set used.
    int ColorId = 0;
    /// The level's locks; the count every lock is counted against.
    int TotalHairsToDye = 8;
    /// Shows the look the customer wants.
    engine::ComponentRef<engine::Image> ReqInner;
    /// The level's activity controller.
    engine::ComponentRef<DyeCharManager> DyingManage;

    /// Colour sets in `styles`.
    int colourSets() const { return static_cast<int>(styles.size() / 3); }

protected:
    void start() override;

private:
    void error(const std::string& text);
};

}  // namespace gameplay
