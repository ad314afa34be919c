/*
 * Turns one SDL event at a time into at most one input action. The only state is held_, set by an
 * accepted left press and cleared by the matching release; motion and release count only while it
 * is set. Events must therefore be passed in the order SDL delivers them.
 */
#include "frontend/sdl/event_translator.h"

#include <SDL.h>

namespace frontend {

namespace {
engine::Vec2 at(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}
}  // namespace

std::optional<InputAction> EventTranslator::translate(const SDL_Event& event, const Letterbox& box) {
    using Kind = InputAction::Kind;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: {
            if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            const engine::Vec2 window = at(event.button.x, event.button.y);
            if (!box.containsWindowPoint(window)) return std::nullopt;
            // Set only after the button and letterbox checks, so a press on the bars starts no
            // drag and its later motion and release are dropped too.
            held_ = true;
            return InputAction{Kind::Press, box.windowToScreen(window)};
        }
        case SDL_MOUSEMOTION:
            if (!held_) return std::nullopt;
            // There is no bounds check here or on release: a drag that began inside the picture
            // goes on over the bars and can still end there.
            return InputAction{Kind::Move, box.windowToScreen(at(event.motion.x, event.motion.y))};
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !held_) return std::nullopt;
            held_ = false;
            return InputAction{Kind::Release, box.windowToScreen(at(event.button.x, event.button.y))};
        case SDL_KEYDOWN:
            // Key repeats are skipped, so holding Escape down gives one Back and not a stream of
            // them.
            if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat) return InputAction{Kind::Back, {}, true};
            return std::nullopt;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return InputAction{Kind::Focus, {}, true};
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return InputAction{Kind::Focus, {}, false};
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace frontend
