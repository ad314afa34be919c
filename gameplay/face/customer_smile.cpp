/*
 * Switches the lips between a still smile and their own animation; lips without a SpriteAnimation
 * still count as success.
 */
#include "gameplay/face/customer_smile.h"

#include "engine/assets/sprite.h"
#include "engine/ui/image.h"
#include "gameplay/animation/sprite_animation.h"

namespace gameplay {

bool showSmile(engine::Image* lips, const engine::SpriteRef& smileSprite) {
    if (!lips) return false;
    if (auto* animation = lips->getComponent<SpriteAnimation>()) {
        animation->ResetToBeginning();
        animation->Pause();
    }
    // Assigned after the reset and the pause, so neither of them can replace the smiling picture.
    lips->sprite = smileSprite;
    return true;
}

bool smileBack(engine::Image* lips) {
    if (!lips) return false;
    if (auto* animation = lips->getComponent<SpriteAnimation>()) {
        animation->ResetToBeginning();
        animation->Play();
    }
    return true;
}

}  // namespace gameplay
