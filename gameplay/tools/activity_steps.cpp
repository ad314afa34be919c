/*
 * Wraps each action on a tool, the hints, the level screen or the Looper in a lookup that may
 * fail, and reports a failure without stopping the caller. Calls that take a tool resolve it
 * through tool() and then work on its Image or its drag component. An instance holds only a
 * reference to its owner, so it is cheap to build per call but must not outlive that controller.
 */
#include "gameplay/tools/activity_steps.h"

#include "core/level_signals.h"
#include "core/sound_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/base/console.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object_ref.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "gameplay/hints/hint_cutting_manager.h"
#include "gameplay/tools/ui_drag_object.h"

namespace gameplay {

engine::GameObject* ActivitySteps::tool(const engine::ObjectRef& ref, const char* field) const {
    engine::GameObject* o = ref.get();
    if (!o) error(std::string(field) + " is not set");
    return o;
}

void ActivitySteps::retireTool(const engine::ObjectRef& ref, const char* field) const {
    if (engine::GameObject* o = tool(ref, field)) {
        // The two parts are independent: a tool without an Image logs an error here and still
        // loses its drag component below.
        touchTarget(*o, field, false);
        // A missing drag component is not an error, because a tip's own retireTool may have
        // removed it already.
        if (auto* drag = o->getComponent<UIDragObject>()) drag->destroy();
    }
}

void ActivitySteps::enableTool(const engine::ObjectRef& ref, const char* field) const {
    if (engine::GameObject* o = tool(ref, field)) {
        addDragTo(*o);
        touchTarget(*o, field, true);
    }
}

void ActivitySteps::setTouchTarget(const engine::ObjectRef& ref, const char* field, bool on) const {
    if (engine::GameObject* o = tool(ref, field)) touchTarget(*o, field, on);
}

void ActivitySteps::addDrag(const engine::ObjectRef& ref, const char* field) const {
    if (engine::GameObject* o = tool(ref, field)) addDragTo(*o);
}

void ActivitySteps::removeDrag(const engine::ObjectRef& ref, const char* field) const {
    if (engine::GameObject* o = tool(ref, field))
        if (auto* drag = o->getComponent<UIDragObject>()) drag->destroy();
}

void ActivitySteps::touchTarget(engine::GameObject& tool, const char* field, bool on) const {
    auto* image = tool.getComponent<engine::Image>();
    if (!image) return error(std::string(field) + " '" + tool.path() + "' has no Image");
    image->raycastTarget = on;
}

void ActivitySteps::addDragTo(engine::GameObject& tool) {
    // A tool the scene already made draggable keeps its one drag component.
    if (!tool.getComponent<UIDragObject>()) tool.addComponent<UIDragObject>();
}

void ActivitySteps::moveHint(int picture) const {
    // Hiding must come first; in the other order the new picture would be hidden with the old
    // ones.
    hideHints();
    showHint(picture);
}

void ActivitySteps::showHint(int picture) const {
    if (HintCuttingManager* hints = HintCuttingManager::Instance.get())
        hints->ShowItem(picture);
    else
        error("no HintCuttingManager is enabled; hint " + std::to_string(picture) + " is not shown");
}

void ActivitySteps::hideHints() const {
    // Silent without a manager, so moveHint reports the gap once, in showHint, and not twice.
    if (HintCuttingManager* hints = HintCuttingManager::Instance.get()) hints->OffItems();
}

void ActivitySteps::showActivityComplete() const {
    // A false result means the signal failed, with the reason left in `why`, which lives only for
    // this statement.
    if (std::string why; !snipwell::LevelSignals::showActivityComplete(why)) error(why);
}

void ActivitySteps::showCelebration() const {
    if (std::string why; !snipwell::LevelSignals::showCelebration(why)) error(why);
}

void ActivitySteps::pauseLooper() const {
    snipwell::SoundController* sound = snipwell::SoundController::instance.get();
    // A missing controller and a controller with an empty Looper both give null here and share one
    // error line.
    engine::AudioSource* looper = sound ? sound->Looper.get() : nullptr;
    if (!looper) return error("the sound controller's Looper (SoundController.instance.Looper) is missing");
    looper->pause();
}

void ActivitySteps::error(const std::string& text) const {
    owner_.logError(text);
}

}  // namespace gameplay
