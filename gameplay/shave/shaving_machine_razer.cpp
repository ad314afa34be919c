/*
 * Runs two tools from one trigger handler, with isRazor choosing which tags count. The hair's tag
 * carries the state between them: BeardHair becomes RazerHair under the machine, and RazerHair
 * becomes Comb under the razor. Counted touches pass through cut() and the countdown, and finish()
 * closes the step through retireTool.
 */
#include "gameplay/shave/shaving_machine_razer.h"

#include "engine/assets/asset_codecs.h"
#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"
#include "gameplay/animation/sprite_animation.h"
#include "gameplay/shave/cut_hair_pool.h"
#include "gameplay/shave/tip_steps.h"

namespace gameplay {

namespace {
constexpr const char* kBeardHair = "BeardHair";
constexpr const char* kStubble = "RazerHair";
constexpr const char* kShaved = "Comb";
constexpr const char* kFoamed = "GraySkin";
}  // namespace

void ShavingMachineRazer::bind(engine::TypeBuilder<ShavingMachineRazer>& t) {
    t.base<ToolTip>();
    t.field("AfterCollision", &ShavingMachineRazer::AfterCollision);
    t.field("TotalHairs", &ShavingMachineRazer::TotalHairs);
    t.messageField("MessageToSendUp", &ShavingMachineRazer::MessageToSendUp);
    t.field("HairTemplate", &ShavingMachineRazer::HairTemplate);
    t.field("ImageToOff", &ShavingMachineRazer::ImageToOff);
    t.field("isRazor", &ShavingMachineRazer::isRazor);
}

std::vector<std::string> ShavingMachineRazer::targetTags() const {
    return {isRazor ? kStubble : kBeardHair};
}

void ShavingMachineRazer::targets(const engine::World& world, std::vector<TipTarget>& out) const {
    // Lists made once: the built-in player asks for targets on every stroke it plans.
    static const std::vector<std::string> beard{kBeardHair}, stubble{kStubble};
    // Both lists are shared by all instances, so the choice is made from isRazor on each call.
    appendTaggedTargets(world, isRazor ? stubble : beard, TipGesture::Sweep, 0.0f, out);
}

void ShavingMachineRazer::start() {
    // Said once here rather than on every one of hundreds of hairs.
    if (!HairTemplate.valid()) logError("HairTemplate is not set; hairs are cut without the effect");
}

void ShavingMachineRazer::onTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& touched = other.gameObject();
    if (!isRazor && touched.compareTag(kBeardHair)) {
        if (engine::Image* image = touchedImage(*this, touched)) image->sprite = AfterCollision;
        cut(touched);
        touched.setTag(kStubble);
    } else if (isRazor && touched.compareTag(kStubble)) {
        if (engine::Image* image = touchedImage(*this, touched)) image->setEnabled(false);
        cut(touched);
        touched.setTag(kShaved);
    } else if (isRazor && touched.compareTag(kFoamed)) {
        // Foam keeps its tag, so touching it again only switches off a picture that is already
        // off. The return skips the countdown, which is for hairs.
        if (engine::Image* image = touchedImage(*this, touched)) image->setEnabled(false);
        return;
    } else {
        return;
    }
    // Only the two hair branches get here. With TotalHairs at 344, the 343rd hair leaves 1 and the
    // 344th leaves 0 and finishes the step.
    if (--TotalHairs <= 0) finish();
}

void ShavingMachineRazer::cut(engine::GameObject& hair) {
    if (HairTemplate.valid()) CutHairPool::showFor(HairTemplate, hair);
}

void ShavingMachineRazer::finish() {
    // The animation is looked up on the tip's parent and skipped without a message when absent,
    // while an empty ImageToOff is logged. Either way retireTool still runs below, so the level
    // can go on.
    if (!isRazor) {
        if (engine::GameObject* tool = gameObject().parent())
            if (auto* animation = tool->getComponent<SpriteAnimation>()) animation->setEnabled(false);
        if (engine::GameObject* off = ImageToOff.get())
            off->setActive(false);
        else
            logError("ImageToOff is not set");
    }
    retireTool(*this, MessageToSendUp);
}

}  // namespace gameplay
