/*
 * Feeds hand-made SDL events through an EventTranslator and checks which InputAction comes back,
 * or that none does. Each test keeps one translator for its whole sequence, because a mouse move
 * counts only after a press on the picture: the translator remembers that the button is held. kBox
 * turns window positions into 1920 x 1080 screen pixels with y growing upwards, and the expected
 * values follow from its geometry.
 */
#include "frontend/sdl/event_translator.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using frontend::EventTranslator;
using frontend::InputAction;
using frontend::Letterbox;
using Kind = InputAction::Kind;

// SDL_Event is a union, so the type decides which member to fill: motion and button events keep x
// and y in different structures. The button argument has no effect on a motion.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// A 1000 x 1000 window: the picture is 1000 x 562.5 from y = 218.75.
const Letterbox kBox = Letterbox::fit(1000, 1000, {1920, 1080});

TEST(EventTranslator, TheLeftButtonIsTheFingerInScreenPixels) {
    EventTranslator t;
    EXPECT_FALSE(t.translate(mouse(SDL_MOUSEMOTION, 500, 500), kBox)) << "hovering is not touching";
    auto press = t.translate(mouse(SDL_MOUSEBUTTONDOWN, 500, 500), kBox);
    ASSERT_TRUE(press);
    EXPECT_EQ(press->kind, Kind::Press);
    EXPECT_NEAR(press->pixels.x, 960, 0.01);
    EXPECT_NEAR(press->pixels.y, 540, 0.01);
    auto move = t.translate(mouse(SDL_MOUSEMOTION, 0, 219), kBox);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->kind, Kind::Move);
    EXPECT_NEAR(move->pixels.x, 0, 0.01);
    // One window pixel is 1920 / 1000 = 1.92 screen pixels. Row 219 lies 0.25 below the picture's
    // top edge, so y is 0.48 under 1080.
    EXPECT_NEAR(move->pixels.y, 1080 - 0.25 * 1.92, 0.01);
    // Another button's release must not end the left button's drag, or the real release below
    // would give nothing.
    EXPECT_FALSE(t.translate(mouse(SDL_MOUSEBUTTONUP, 0, 219, SDL_BUTTON_RIGHT), kBox));
    auto release = t.translate(mouse(SDL_MOUSEBUTTONUP, 0, 219), kBox);
    ASSERT_TRUE(release);
    EXPECT_EQ(release->kind, Kind::Release);
    EXPECT_FALSE(t.held());
    EXPECT_FALSE(t.translate(mouse(SDL_MOUSEBUTTONUP, 0, 219), kBox)) << "no second release";
}

TEST(EventTranslator, PressesOnTheBarsAndOtherButtonsAreIgnored) {
    EventTranslator t;
    EXPECT_FALSE(t.translate(mouse(SDL_MOUSEBUTTONDOWN, 500, 100), kBox));
    EXPECT_FALSE(t.translate(mouse(SDL_MOUSEBUTTONDOWN, 500, 500, SDL_BUTTON_RIGHT), kBox));
    EXPECT_FALSE(t.held());
    // A drag that started on the picture goes on over the bars.
    ASSERT_TRUE(t.translate(mouse(SDL_MOUSEBUTTONDOWN, 500, 500), kBox));
    auto move = t.translate(mouse(SDL_MOUSEMOTION, 500, 100), kBox);
    ASSERT_TRUE(move);
    // Row 100 is 118.75 above the picture, which gives 1080 + 228 = 1308: a drag's position is not
    // clamped.
    EXPECT_GT(move->pixels.y, 1080);
}

TEST(EventTranslator, EscapeIsBackAndTheWindowFocusIsTheAppFocus) {
    EventTranslator t;
    auto back = t.translate(key(SDLK_ESCAPE), kBox);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind, Kind::Back);
    EXPECT_FALSE(t.translate(key(SDLK_ESCAPE, true), kBox)) << "a held key is one press";
    EXPECT_FALSE(t.translate(key(SDLK_a), kBox));
    auto lost = t.translate(window(SDL_WINDOWEVENT_FOCUS_LOST), kBox);
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->kind, Kind::Focus);
    EXPECT_FALSE(lost->focused);
    auto gained = t.translate(window(SDL_WINDOWEVENT_FOCUS_GAINED), kBox);
    ASSERT_TRUE(gained);
    EXPECT_TRUE(gained->focused);
    EXPECT_FALSE(t.translate(window(SDL_WINDOWEVENT_MOVED), kBox));
}

}  // namespace
