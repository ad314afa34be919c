/*
 * Moves the topmost ancestor of its object to the end of its siblings on awake and again after
 * each scene load.
 */
#include "screens/stay_on_top.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "engine/scene/scene_manager.h"

namespace snipwell {

void StayOnTop::bind(engine::TypeBuilder<StayOnTop>&) {}

void StayOnTop::awake() {
    moveUp();
    loads_ = world().scenes().sceneLoaded.subscribe([this](const engine::SceneInfo&) { moveUp(); });
}

void StayOnTop::onDestroy() {
    // The subscribed lambda captures this, so the connection must not outlive the component.
    loads_.reset();
}

void StayOnTop::moveUp() {
    engine::GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    root->setAsLastSibling();
}

}  // namespace snipwell
