/*
 * Turns touches of the foam tip into progress on the foam step. One trigger callback does the
 * whole job: match the tag, switch on the Image, replace the tag, lower the count.
 */
#include "gameplay/shave/shaving_form.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"
#include "gameplay/shave/tip_steps.h"

namespace gameplay {

namespace {
constexpr const char* kPatch = "ShavingForm";
constexpr const char* kFoamed = "GraySkin";
}  // namespace

void ShavingForm::bind(engine::TypeBuilder<ShavingForm>& t) {
    t.base<ToolTip>();
    t.field("TotalBubbles", &ShavingForm::TotalBubbles);
    t.messageField("MessageToSend", &ShavingForm::MessageToSend);
}

std::vector<std::string> ShavingForm::targetTags() const {
    return {kPatch};
}

void ShavingForm::targets(const engine::World& world, std::vector<TipTarget>& out) const {
    // Lists made once: the built-in player asks for targets on every stroke it plans.
    static const std::vector<std::string> patches{kPatch};
    appendTaggedTargets(world, patches, TipGesture::Sweep, 0.0f, out);
}

void ShavingForm::onTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& touched = other.gameObject();
    if (!touched.compareTag(kPatch)) return;
    if (engine::Image* image = touchedImage(*this, touched)) image->setEnabled(true);
    // The new tag is also the one ShavingMachineRazer matches when the razor wipes foam off.
    touched.setTag(kFoamed);
    // Lowered before the test: from 2, the first patch leaves 1 and the second leaves 0, which
    // retires the tool.
    if (--TotalBubbles <= 0) retireTool(*this, MessageToSend);
}

}  // namespace gameplay
