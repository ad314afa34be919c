/*
 * Swaps the lips between a held smile and their own animation, with the owner's timed BackPlay
 * call as the way back.
 */
#include "gameplay/face/customer_smile.h"

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "gameplay/animation/sprite_animation.h"

namespace gameplay {

bool smile(engine::Component& owner, engine::Image* lips, const engine::SpriteRef& smileSprite) {
    // Without this an older call would cut a new smile short: smiles at 0 s and 2 s end at 5 s,
    // not 3 s.
    owner.cancelInvoke("BackPlay");
    if (!lips) return false;
    if (auto* animation = lips->getComponent<SpriteAnimation>()) {
        animation->ResetToBeginning();
        animation->Pause();
    }
    lips->sprite = smileSprite;
    owner.invoke("BackPlay", kSmileSeconds);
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
