#pragma once
// The window's events as the game's input: the left mouse button is the finger (press, drag and
// release, in screen pixels through the letterbox), Escape is the back key, F7 to F10, the arrows
// and Enter are the developer tools' keys, and the window
// gaining or losing the keyboard focus is the app coming to the foreground or going to the
// background. A press on the letterbox bars is ignored, as is motion while the button is up.

#include <optional>

#include "frontend/input_action.h"
#include "frontend/letterbox.h"

union SDL_Event;

namespace frontend {

class EventTranslator {
public:
    /// The action this event stands for, if any.
    std::optional<InputAction> translate(const SDL_Event& event, const Letterbox& box);
    bool held() const { return held_; }

private:
    bool held_ = false;
};

}  // namespace frontend
