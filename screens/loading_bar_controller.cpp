/*
 * Drives a fill image from frame time: enabling empties the bar and sets isLoading, update adds to
 * the fill while that flag holds, and disabling clears it. Apart from the bar, start toggles
 * targetObject.
 */
#include "screens/loading_bar_controller.h"

#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"

namespace snipwell {

void LoadingBarController::bind(engine::TypeBuilder<LoadingBarController>& t) {
    t.field("targetObject", &LoadingBarController::targetObject);
    t.field("loadingBar", &LoadingBarController::loadingBar);
    t.field("isLoading", &LoadingBarController::isLoading);
}

void LoadingBarController::start() {
    engine::GameObject* target = targetObject.get();
    if (!target) {
        logError("targetObject is not set");
        return;
    }
    // The sequence has to end on true: a target that was inactive in the scene is active
    // afterwards too.
    target->setActive(false);
    target->setActive(true);
    target->setActive(false);
    target->setActive(true);
}

void LoadingBarController::onEnable() {
    if (engine::Image* bar = loadingBar.get())
        bar->setFillAmount(0.0f);
    else
        logError("loadingBar is not set");
    isLoading = true;
}

void LoadingBarController::onDisable() {
    isLoading = false;
}

void LoadingBarController::update() {
    if (!isLoading) return;
    // A frame of 0.02 s adds 0.01 to the fill.
    if (engine::Image* bar = loadingBar.get()) bar->setFillAmount(bar->fillAmount() + world().time().deltaTime * 0.5f);
}

}  // namespace snipwell
