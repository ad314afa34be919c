#pragma once
// The game's star-rating dialog. Each star (EmptyStarModel) chooses its number of stars; the close
// button, captioned "Not Now" until a star is chosen and "Submit" after, closes the dialog and,
// after a choice, reports "UserRatedInGame", records that the player has reviewed, and either
// opens the store's review flow with "GoodRatingGiven" (4 or 5 stars) or reports "BadRatingGiven".

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace engine {
class Button;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace snipwell {

class RateUSManager : public engine::Component {
public:
    /// Scene fields: filledStars, NotNowButtonTxt, NotNowBtn, parentObj, mIndex. Methods by name:
    /// onRateClicked(int), closeButtonPressed.
    static void bind(engine::TypeBuilder<RateUSManager>& t);

    /// The filled star images, the first star first.
    std::vector<engine::ObjectRef> filledStars;
    engine::ComponentRef<engine::Text> NotNowButtonTxt;
    engine::ComponentRef<engine::Button> NotNowBtn;
    engine::ObjectRef parentObj;
    int mIndex = 0;

    void onRateClicked(int index);
    void closeButtonPressed();

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace snipwell
