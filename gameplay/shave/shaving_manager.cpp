/*
 * Moves the shave level from tool to tool by answering each finish message with a fixed set of
 * ActivitySteps calls. start() shows the first hint and saves the after-shave's picture; the last
 * step puts that picture back and schedules CompleteLevel. No step counter is kept, so a method
 * called out of turn runs its step all the same.
 */
#include "gameplay/shave/shaving_manager.h"

#include "engine/assets/asset_codecs.h"
#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"
#include "gameplay/animation/sprite_animation.h"
#include "gameplay/face/eye_ball_testing.h"
#include "gameplay/tools/activity_steps.h"

namespace gameplay {

void ShavingManager::bind(engine::TypeBuilder<ShavingManager>& t) {
    t.field("Razor", &ShavingManager::Razor);
    t.field("ShavingForm", &ShavingManager::ShavingForm);
    t.field("ShavingMachine", &ShavingManager::ShavingMachine);
    t.field("Plucker", &ShavingManager::Plucker);
    t.field("AfterShave", &ShavingManager::AfterShave);
    // The tips reach these methods through the names in their message fields, so a renamed method
    // needs the scene's strings changed too.
    t.method("OnCompleteShavingMachine", &ShavingManager::OnCompleteShavingMachine);
    t.method("OnCompleteShavingForm", &ShavingManager::OnCompleteShavingForm);
    t.method("OnCompleteRazor", &ShavingManager::OnCompleteRazor);
    t.method("OnCompletePlucker", &ShavingManager::OnCompletePlucker);
    t.method("OnCompleteAfterShave", &ShavingManager::OnCompleteAfterShave);
    t.method("CompleteLevel", &ShavingManager::CompleteLevel);
}

void ShavingManager::start() {
    steps().showHint(kHintMachine);
    if (engine::GameObject* afterShave = steps().tool(AfterShave, "AfterShave"))
        if (auto* image = afterShave->getComponent<engine::Image>()) _temp = image->sprite;
}

void ShavingManager::OnCompleteShavingMachine() {
    const ActivitySteps s = steps();
    s.showActivityComplete();
    // The tip has already dealt with the drag component before its message arrives; this call is
    // still needed to clear the touch-target flag.
    s.retireTool(ShavingMachine, "ShavingMachine");
    s.pauseLooper();
    s.enableTool(ShavingForm, "ShavingForm");
    lookAt(ShavingForm, "ShavingForm");
    s.moveHint(kHintFoam);
}

void ShavingManager::OnCompleteShavingForm() {
    const ActivitySteps s = steps();
    s.retireTool(ShavingForm, "ShavingForm");
    s.enableTool(Razor, "Razor");
    lookAt(Razor, "Razor");
    s.moveHint(kHintRazor);
}

void ShavingManager::OnCompleteRazor() {
    const ActivitySteps s = steps();
    s.showActivityComplete();
    s.retireTool(Razor, "Razor");
    s.enableTool(Plucker, "Plucker");
    lookAt(Plucker, "Plucker");
    s.moveHint(kHintPlucker);
}

void ShavingManager::OnCompletePlucker() {
    const ActivitySteps s = steps();
    s.retireTool(Plucker, "Plucker");
    s.enableTool(AfterShave, "AfterShave");
    lookAt(AfterShave, "AfterShave");
    s.moveHint(kHintAfterShave);
}

void ShavingManager::OnCompleteAfterShave() {
    const ActivitySteps s = steps();
    s.showActivityComplete();
    s.pauseLooper();
    // Its tip has already destroyed its drag component.
    s.setTouchTarget(AfterShave, "AfterShave", false);
    if (engine::GameObject* afterShave = s.tool(AfterShave, "AfterShave")) {
        // The animation is stopped before the picture is restored, since a running one could
        // replace _temp with a frame of its own.
        if (auto* animation = afterShave->getComponent<SpriteAnimation>()) animation->setEnabled(false);
        if (auto* image = afterShave->getComponent<engine::Image>()) image->sprite = _temp;
    }
    invoke(&ShavingManager::CompleteLevel, kCelebrationDelay);
}

// The target is static, so one assignment serves all eyes. With an empty field it keeps its old
// value, and the gap is logged here as well as by enableTool.
void ShavingManager::lookAt(const engine::ObjectRef& tool, const char* field) {
    // The eyes follow the tool in hand, as in the other activities.
    if (engine::GameObject* o = steps().tool(tool, field)) EyeBallTesting::target = o;
}

void ShavingManager::CompleteLevel() {
    steps().showCelebration();
}

}  // namespace gameplay
