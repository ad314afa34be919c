#include "screens/empty_star_model.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/button.h"
#include "screens/rate_us_manager.h"

namespace snipwell {

void EmptyStarModel::bind(engine::TypeBuilder<EmptyStarModel>& t) {
    t.field("manager", &EmptyStarModel::manager);
    t.field("currentIndex", &EmptyStarModel::currentIndex);
    t.method("onRateClicked", &EmptyStarModel::onRateClicked);
}

void EmptyStarModel::onEnable() {
    if (engine::Button* b = gameObject().getComponent<engine::Button>()) {
        b->onClick.remove(*this, "onRateClicked");
        b->onClick.add(*this, "onRateClicked");
    } else {
        logError("a star needs a Button on its object");
    }
}

void EmptyStarModel::onDisable() {
    if (engine::Button* b = gameObject().getComponent<engine::Button>()) b->onClick.remove(*this, "onRateClicked");
}

std::optional<gameplay::ButtonRoute> EmptyStarModel::routeOf(std::string_view method, const engine::Arg&) const {
    const RateUSManager* m = manager.get();
    if (method != "onRateClicked" || !m || m->starChosen() || currentIndex != static_cast<int>(m->filledStars.size()))
        return std::nullopt;
    // Ahead of the close button, which comes later in the dialog.
    return gameplay::ButtonRoute{gameplay::RouteKind::Onward};
}

void EmptyStarModel::onRateClicked() {
    if (RateUSManager* m = manager.get())
        m->onRateClicked(currentIndex);
    else
        logError("its manager is not set");
}

}  // namespace snipwell
