#pragma once
// One thing a person did, as the engine's input systems take it: the pointer pressed, moved or
// released at a screen pixel (origin bottom left), the back key, another key, or the app's focus
// changing.

#include "engine/core/math.h"
#include "engine/input/keys.h"

namespace engine {
class World;
}

namespace frontend {

struct InputAction {
    enum class Kind { Press, Move, Release, Back, Focus, Key };
    Kind kind = Kind::Press;
    engine::Vec2 pixels;                  ///< press, move
    bool focused = true;                  ///< focus
    engine::Key key = engine::Key::Back;  ///< key
};

/// Hands the action to the world's PointerInput, Keys or AppFocus; it takes effect next frame.
void inject(engine::World& world, const InputAction& action);

}  // namespace frontend
