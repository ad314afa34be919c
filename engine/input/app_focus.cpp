/*
 * Queues injected focus changes and replays them in order once per frame, telling components first
 * and signal subscribers second.
 */
#include "engine/input/app_focus.h"

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/input/hook_call.h"

namespace engine {

void AppFocus::injectFocus(bool focused) {
    pending_.push_back(focused);
}

void AppFocus::beforeUpdate(World&) {
    std::vector<bool> changes;
    // Emptied before the loop, so a change injected by a receiver waits for the next frame instead
    // of altering the list being walked.
    changes.swap(pending_);
    for (const bool focused : changes) {
        if (focused == focused_) continue;
        focused_ = focused;
        // Ids, because a receiver may destroy objects or deactivate ones not yet told.
        std::vector<ComponentId> ids;
        for (Component* c : world_.findComponents<Component>()) ids.push_back(c->id());
        for (ComponentId id : ids) {
            Component* c = world_.resolve(id);
            if (!c || !c->isActiveAndEnabled() || c->isBeingDestroyed()) continue;
            callHook(*c, "onApplicationFocus", [&] { c->onApplicationFocus(focused); });
        }
        changed.raise(focused);
    }
}

}  // namespace engine
