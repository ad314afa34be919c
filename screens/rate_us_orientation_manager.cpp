/*
 * Chooses the rate-us layout in onEnable rather than in start, so a screen turned between two
 * openings gets the matching layout the second time; the choice itself is left to activateLayout.
 */
#include "screens/rate_us_orientation_manager.h"

#include "engine/reflect/type_builder.h"
#include "screens/dialog_layout.h"

namespace snipwell {

void RateUsOrientationManager::bind(engine::TypeBuilder<RateUsOrientationManager>& t) {
    t.field("LandscapeDialog", &RateUsOrientationManager::LandscapeDialog);
    t.field("PortraitDialog", &RateUsOrientationManager::PortraitDialog);
}

void RateUsOrientationManager::onEnable() {
    activateLayout(*this, LandscapeDialog, PortraitDialog, LandscapeWhen::NotAnyPortrait);
}

}  // namespace snipwell
