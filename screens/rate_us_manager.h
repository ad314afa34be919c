#pragma once
// The game's star-rating dialog. Each star (EmptyStarModel) chooses its number of stars; the close
// button, captioned "Not Now" until a star is chosen and "Submit" after, closes the dialog and,
// after a choice, reports "UserRatedInGame", records that the player has reviewed, and either
// opens the store's review flow with "GoodRatingGiven" (4 or 5 stars) or reports "BadRatingGiven".

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "gameplay/autoplay/button_route.h"

namespace engine {
class Button;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace snipwell {

class RateUSManager : public engine::Component, public gameplay::RouteSource {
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
    /// Whether a star has been chosen since the dialog opened (the button says "Submit").
    bool starChosen() const;
    /// Where the built-in player's press leads (button_route.h).
    std::optional<gameplay::ButtonRoute> routeOf(std::string_view method, const engine::Arg& arg) const override;

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace snipwell
