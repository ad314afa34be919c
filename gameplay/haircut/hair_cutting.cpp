/*
 * Trigger callbacks run a lock's timer while the scissors' collider overlaps it, and each expiry
 * goes through cut, which swaps the picture and moves the lock from uncut to FirstDone to
 * DoneHair. The timer, flags and hint hands belong to the single lock, while TotalHairs is shared
 * between locks. Since start resets that count, every lock must have started before the first one
 * is retired.
 */
#include "gameplay/haircut/hair_cutting.h"

#include <string>

#include "engine/assets/asset_codecs.h"
#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"

namespace gameplay {

namespace {
constexpr float kCutAt = 0.1f;

/// The scissors' cutting effect: child 0 of the parent of the collider's object.
engine::GameObject* effectOf(engine::Collider2D& other) {
    // Null when the collider's object has no parent or that parent has no children; the cut then
    // goes ahead without an effect.
    engine::GameObject* scissors = other.gameObject().parent();
    return scissors && !scissors->children().empty() ? scissors->children().front().get() : nullptr;
}

bool isScissor(const engine::Collider2D& other) {
    return other.gameObject().name() == HairCutting::kScissorName;
}
}  // namespace

void HairCutting::bind(engine::TypeBuilder<HairCutting>& t) {
    t.field("SpriteToChange", &HairCutting::SpriteToChange);
    t.field("HintHands", &HairCutting::HintHands);
    t.field("temp", &HairCutting::temp);
    t.field("DoneHair", &HairCutting::DoneHair);
    t.field("FirstDone", &HairCutting::FirstDone);
    t.sendsUpward(kDoneMessage);
}

void HairCutting::start() {
    TotalHairs = kLocks;
    temp.a = 1.0f;
    setHint(0, true);
}

void HairCutting::onTriggerStay2D(engine::Collider2D& other) {
    if (!isScissor(other) || DoneHair) return;
    engine::GameObject* effect = effectOf(other);
    if (effect) effect->setActive(true);
    // At 0.02 s a step, the way from 1.0 down to 0.1 takes about 45 steps.
    temp.a -= world().time().deltaTime;
    if (temp.a > kCutAt) return;
    cut(effect);
}

void HairCutting::onTriggerExit2D(engine::Collider2D& other) {
    if (!isScissor(other)) return;
    if (engine::GameObject* effect = effectOf(other)) effect->setActive(false);
}

void HairCutting::cut(engine::GameObject* effect) {
    auto* image = getComponent<engine::Image>();
    // Must be read before FirstDone is set below, or the first cut would already show picture 1.
    const size_t picture = FirstDone ? 1 : 0;
    // A missing picture is only logged: the cut still counts, so the level can go on.
    if (image && picture < SpriteToChange.size())
        image->sprite = SpriteToChange[picture];
    else
        logError("no Image or no SpriteToChange[" + std::to_string(picture) + "] to show the cut");
    if (!FirstDone) {
        setHint(0, false);
        setHint(1, true);
    } else {
        DoneHair = true;
        setHint(1, false);
        if (auto* box = getComponent<engine::BoxCollider2D>()) box->setEnabled(false);
        TotalHairs = *TotalHairs - 1;
        // Later stay callbacks return early on DoneHair, so the effect is hidden here rather than
        // left to them.
        if (effect) effect->setActive(false);
    }
    // Refills the timer, so the second cut needs its own full contact time.
    temp.a = 1.0f;
    FirstDone = true;
    // The count starts at kLocks, so with only five locks in the scene it would stop at 1 and send
    // nothing.
    if (*TotalHairs == 0) gameObject().sendMessageUpwards(kDoneMessage);
}

void HairCutting::setHint(size_t index, bool on) {
    if (index < HintHands.size())
        if (engine::GameObject* hand = HintHands[index].get()) hand->setActive(on);
}

}  // namespace gameplay
