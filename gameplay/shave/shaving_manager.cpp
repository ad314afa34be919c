#include "gameplay/shave/shaving_manager.h"

#include <string>

#include "core/level_signals.h"
#include "core/sound_controller.h"
#include "engine/app/console.h"
#include "engine/assets/asset_codecs.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"
#include "gameplay/animation/sprite_animation.h"
#include "gameplay/hints/hint_cutting_manager.h"
#include "gameplay/tools/ui_drag_object.h"

namespace gameplay {

void ShavingManager::bind(engine::TypeBuilder<ShavingManager>& t) {
    t.field("Razor", &ShavingManager::Razor);
    t.field("ShavingForm", &ShavingManager::ShavingForm);
    t.field("ShavingMachine", &ShavingManager::ShavingMachine);
    t.field("Plucker", &ShavingManager::Plucker);
    t.field("AfterShave", &ShavingManager::AfterShave);
    t.method("OnCompleteShavingMachine", &ShavingManager::OnCompleteShavingMachine);
    t.method("OnCompleteShavingForm", &ShavingManager::OnCompleteShavingForm);
    t.method("OnCompleteRazor", &ShavingManager::OnCompleteRazor);
    t.method("OnCompletePlucker", &ShavingManager::OnCompletePlucker);
    t.method("OnCompleteAfterShave", &ShavingManager::OnCompleteAfterShave);
    t.method("CompleteLevel", &ShavingManager::CompleteLevel);
}

void ShavingManager::start() {
    showHint(kHintMachine);
    if (engine::GameObject* afterShave = tool(AfterShave, "AfterShave"))
        if (auto* image = afterShave->getComponent<engine::Image>()) _temp = image->sprite;
}

void ShavingManager::OnCompleteShavingMachine() {
    showActivityComplete();
    setTouchTarget(ShavingMachine, "ShavingMachine", false);
    removeDrag(ShavingMachine, "ShavingMachine");
    pauseLooper();
    addDrag(ShavingForm, "ShavingForm");
    setTouchTarget(ShavingForm, "ShavingForm", true);
    hideHints();
    showHint(kHintFoam);
}

void ShavingManager::OnCompleteShavingForm() {
    setTouchTarget(ShavingForm, "ShavingForm", false);
    removeDrag(ShavingForm, "ShavingForm");
    addDrag(Razor, "Razor");
    setTouchTarget(Razor, "Razor", true);
    hideHints();
    showHint(kHintRazor);
}

void ShavingManager::OnCompleteRazor() {
    showActivityComplete();
    setTouchTarget(Razor, "Razor", false);
    removeDrag(Razor, "Razor");
    setTouchTarget(Plucker, "Plucker", true);
    addDrag(Plucker, "Plucker");
    hideHints();
    showHint(kHintPlucker);
}

void ShavingManager::OnCompletePlucker() {
    setTouchTarget(Plucker, "Plucker", false);
    removeDrag(Plucker, "Plucker");
    setTouchTarget(AfterShave, "AfterShave", true);
    addDrag(AfterShave, "AfterShave");
    hideHints();
    showHint(kHintAfterShave);
}

void ShavingManager::OnCompleteAfterShave() {
    showActivityComplete();
    pauseLooper();
    setTouchTarget(AfterShave, "AfterShave", false);
    if (engine::GameObject* afterShave = tool(AfterShave, "AfterShave")) {
        if (auto* animation = afterShave->getComponent<SpriteAnimation>()) animation->setEnabled(false);
        if (auto* image = afterShave->getComponent<engine::Image>()) image->sprite = _temp;
    }
    invoke("CompleteLevel", kCelebrationDelay);
}

void ShavingManager::CompleteLevel() {
    if (std::string why; !snipwell::LevelSignals::showCelebration(why)) error(why);
}

engine::GameObject* ShavingManager::tool(const engine::ObjectRef& ref, const char* field) {
    engine::GameObject* o = ref.get();
    if (!o) error(std::string(field) + " is not set");
    return o;
}

void ShavingManager::setTouchTarget(const engine::ObjectRef& ref, const char* field, bool on) {
    engine::GameObject* o = tool(ref, field);
    if (!o) return;
    auto* image = o->getComponent<engine::Image>();
    if (!image) return error(std::string(field) + " '" + o->path() + "' has no Image");
    image->raycastTarget = on;
}

void ShavingManager::addDrag(const engine::ObjectRef& ref, const char* field) {
    // A tool the scene already made draggable keeps its one drag component.
    if (engine::GameObject* o = tool(ref, field); o && !o->getComponent<UIDragObject>())
        o->addComponent<UIDragObject>();
}

void ShavingManager::removeDrag(const engine::ObjectRef& ref, const char* field) {
    if (engine::GameObject* o = tool(ref, field))
        if (auto* drag = o->getComponent<UIDragObject>()) drag->destroy();
}

void ShavingManager::showHint(int picture) {
    if (HintCuttingManager* hints = HintCuttingManager::Instance.get())
        hints->ShowItem(picture);
    else
        error("no HintCuttingManager is enabled; hint " + std::to_string(picture) + " is not shown");
}

void ShavingManager::hideHints() {
    if (HintCuttingManager* hints = HintCuttingManager::Instance.get()) hints->OffItems();
}

void ShavingManager::showActivityComplete() {
    if (std::string why; !snipwell::LevelSignals::showActivityComplete(why)) error(why);
}

void ShavingManager::pauseLooper() {
    snipwell::SoundController* sound = snipwell::SoundController::instance.get();
    engine::AudioSource* looper = sound ? sound->Looper.get() : nullptr;
    if (!looper) return error("the sound controller's Looper (SoundController.instance.Looper) is missing");
    looper->pause();
}

void ShavingManager::error(const std::string& text) {
    world().console().error("ShavingManager on '" + gameObject().path() + "': " + text);
}

}  // namespace gameplay
