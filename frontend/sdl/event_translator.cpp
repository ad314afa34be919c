/*
 * Maps each SDL event to at most one InputAction. Mouse positions go through the letterbox to
 * become screen pixels, and held_ links the pointer events: a left press on the picture sets it,
 * and without it moves and releases are dropped. A Release therefore always follows a Press from
 * the same translator.
 */
#include "frontend/sdl/event_translator.h"

#include <SDL.h>

namespace frontend {

namespace {
engine::Vec2 at(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Escape is missing because translate() turns it into Back before asking here; unlisted keys give
// nothing.
std::optional<engine::Key> toolKey(SDL_Keycode code) {
    using engine::Key;
    switch (code) {
        case SDLK_F7:
            return Key::F7;
        case SDLK_F8:
            return Key::F8;
        case SDLK_F9:
            return Key::F9;
        case SDLK_F10:
            return Key::F10;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        default:
            return std::nullopt;
    }
}
}  // namespace

std::optional<InputAction> EventTranslator::translate(const SDL_Event& event, const Letterbox& box) {
    using Kind = InputAction::Kind;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: {
            if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            const engine::Vec2 window = at(event.button.x, event.button.y);
            // Returning before held_ is set means that the drag and release after a press on a bar
            // are ignored too.
            if (!box.containsWindowPoint(window)) return std::nullopt;
            held_ = true;
            return InputAction{Kind::Press, box.windowToScreen(window)};
        }
        case SDL_MOUSEMOTION:
            if (!held_) return std::nullopt;
            // No check against the picture: a drag that began on it may cross the bars, giving
            // coordinates outside the screen.
            return InputAction{Kind::Move, box.windowToScreen(at(event.motion.x, event.motion.y))};
        case SDL_MOUSEBUTTONUP:
            // A release counts wherever it happens, even over a bar, so a drag cannot stay stuck
            // there.
            if (event.button.button != SDL_BUTTON_LEFT || !held_) return std::nullopt;
            held_ = false;
            return InputAction{Kind::Release, box.windowToScreen(at(event.button.x, event.button.y))};
        case SDL_KEYDOWN: {
            if (event.key.repeat) return std::nullopt;
            if (event.key.keysym.sym == SDLK_ESCAPE) return InputAction{Kind::Back, {}, true};
            const std::optional<engine::Key> key = toolKey(event.key.keysym.sym);
            if (!key) return std::nullopt;
            InputAction a{Kind::Key, {}, true};
            // The initialiser above leaves `key` at its default, Back, so it must be set here.
            a.key = *key;
            return a;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return InputAction{Kind::Focus, {}, true};
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return InputAction{Kind::Focus, {}, false};
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace frontend
