/*
 * Routes one action to the input system responsible for it: the pointer kinds go to PointerInput,
 * Back and Key both end up in Keys, and Focus goes to AppFocus. The kind alone decides which other
 * fields of the action are read.
 */
#include "frontend/input_action.h"

#include "engine/core/world.h"
#include "engine/input/app_focus.h"
#include "engine/input/keys.h"
#include "engine/input/pointer_input.h"

namespace frontend {

void inject(engine::World& world, const InputAction& action) {
    switch (action.kind) {
        case InputAction::Kind::Press:
            world.system<engine::PointerInput>().press(action.pixels);
            break;
        case InputAction::Kind::Move:
            world.system<engine::PointerInput>().moveTo(action.pixels);
            break;
        case InputAction::Kind::Release:
            // Takes no position, so the pixels that a Release action carries are dropped here.
            world.system<engine::PointerInput>().release();
            break;
        case InputAction::Kind::Back:
            world.system<engine::Keys>().injectKey(engine::Key::Back);
            break;
        case InputAction::Kind::Focus:
            world.system<engine::AppFocus>().injectFocus(action.focused);
            break;
        case InputAction::Kind::Key:
            world.system<engine::Keys>().injectKey(action.key);
            break;
    }
}

}  // namespace frontend
