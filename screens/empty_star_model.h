#pragma once
// One star of the rating dialog: a click on its own button chooses `currentIndex` stars (1 for
// the first star) in the dialog's RateUSManager.

#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "gameplay/autoplay/button_route.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace snipwell {

class RateUSManager;

class EmptyStarModel : public engine::Component, public gameplay::RouteSource {
public:
    /// Scene fields: manager, currentIndex. Methods by name: onRateClicked.
    static void bind(engine::TypeBuilder<EmptyStarModel>& t);

    engine::ComponentRef<RateUSManager> manager;
    int currentIndex = 1;

    void onRateClicked();
    /// The built-in player is a happy customer: before it closes the dialog, it gives every star.
    /// Where the built-in player's press leads (button_route.h).
    std::optional<gameplay::ButtonRoute> routeOf(std::string_view method, const engine::Arg& arg) const override;

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace snipwell
