/*
 * Links a star's Button to the rating dialog: while enabled it listens for clicks, and each one
 * passes currentIndex to the manager.
 */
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
        // Removing before adding keeps repeated enables from stacking up handlers, which would
        // make one click rate twice.
        b->onClick.remove(*this, "onRateClicked");
        b->onClick.add(*this, "onRateClicked");
    } else {
        logError("a star needs a Button on its object");
    }
}

void EmptyStarModel::onDisable() {
    // A missing Button is passed over quietly here, as onEnable has already reported it.
    if (engine::Button* b = gameObject().getComponent<engine::Button>()) b->onClick.remove(*this, "onRateClicked");
}

void EmptyStarModel::onRateClicked() {
    if (RateUSManager* m = manager.get())
        m->onRateClicked(currentIndex);
    else
        logError("its manager is not set");
}

}  // namespace snipwell
