#pragma once
// Where the reference screen lands in a window of any size: scaled to fit, centred, with bars on
// the sides or at the top and bottom so the aspect ratio is kept. Window pixels have their origin
// at the top left (as the window system reports them); screen pixels at the bottom left.

#include "engine/core/math.h"

namespace frontend {

struct Letterbox {
    /// The picture's rectangle in window pixels: left, top, width, height.
    float left = 0.0f;
    float top = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
    /// Window pixels per screen pixel.
    float scale = 1.0f;
    engine::Vec2 screen{1920, 1080};

    /// The largest picture of `screen`'s aspect ratio that fits a `windowWidth` x `windowHeight`
    /// window; a window without area gets a 1-pixel picture, so nothing divides by zero.
    static Letterbox fit(int windowWidth, int windowHeight, engine::Vec2 screen);

    /// A window pixel to the screen pixel under it; points on the bars map outside the screen.
    engine::Vec2 windowToScreen(engine::Vec2 window) const;
    engine::Vec2 screenToWindow(engine::Vec2 screen) const;
    /// Whether the window pixel lies on the picture rather than on a bar.
    bool containsWindowPoint(engine::Vec2 window) const;
};

}  // namespace frontend
