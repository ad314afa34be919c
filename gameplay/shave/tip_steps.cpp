/*
 * Holds the picture lookup and the closing sequence that the shave tips call from their trigger
 * handlers.
 */
#include "gameplay/shave/tip_steps.h"

#include "engine/base/console.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/ui/image.h"
#include "gameplay/tools/ui_drag_object.h"

namespace gameplay {

engine::Image* touchedImage(const engine::Component& tip, const engine::GameObject& touched) {
    auto* image = touched.getComponent<engine::Image>();
    if (!image) tip.logError("touched '" + touched.path() + "' (tag \"" + touched.tag() + "\") has no Image");
    return image;
}

void retireTool(engine::Component& tip, const std::string& message) {
    engine::GameObject& self = tip.gameObject();
    if (engine::GameObject* tool = self.parent())
        if (auto* drag = tool->getComponent<UIDragObject>()) drag->destroy();
    if (auto* collider = self.getComponent<engine::BoxCollider2D>()) collider->setEnabled(false);
    // Sent last, so the drag component and collider are dealt with before the controller is told.
    // ShavingManager::OnCompleteAfterShave relies on this and clears only the touch-target flag.
    self.sendMessageUpwards(message);
}

}  // namespace gameplay
