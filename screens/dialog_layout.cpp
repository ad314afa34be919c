/*
 * Picks one of a dialog's two layouts from the screen's orientation and switches it on.
 * activateLayout reads the orientation once per call, so a dialog that calls it only at its start
 * does not follow later rotation.
 */
#include "screens/dialog_layout.h"

#include "engine/base/app_services.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace snipwell {

bool wantsLandscape(engine::ScreenOrientation o, LandscapeWhen rule) {
    using engine::ScreenOrientation;
    switch (rule) {
        case LandscapeWhen::LandscapeLeft:
            return o == ScreenOrientation::LandscapeLeft;
        // PortraitUpsideDown is the only orientation on which this rule and the next differ: true
        // here, false there.
        case LandscapeWhen::NotPortrait:
            return o != ScreenOrientation::Portrait;
        case LandscapeWhen::NotAnyPortrait:
            return o != ScreenOrientation::Portrait && o != ScreenOrientation::PortraitUpsideDown;
    }
    // Reached only if `rule` holds a value that is none of the enumerators.
    return false;
}

engine::GameObject* activateLayout(engine::Component& dialog, const engine::ObjectRef& landscape,
                                   const engine::ObjectRef& portrait, LandscapeWhen rule) {
    const bool wide = wantsLandscape(dialog.world().app().orientation(), rule);
    engine::GameObject* layout = (wide ? landscape : portrait).get();
    if (!layout) {
        dialog.logError(std::string("its ") + (wide ? "landscape" : "portrait") + " layout is not set");
        return nullptr;
    }
    layout->setActive(true);
    return layout;
}

}  // namespace snipwell
