/*
 * Computes the centred picture rectangle once in fit; the conversions and the hit test then work
 * from its stored offsets and scale.
 */
#include "frontend/letterbox.h"

#include <algorithm>

namespace frontend {

Letterbox Letterbox::fit(int windowWidth, int windowHeight, engine::Vec2 screen) {
    Letterbox b;
    b.screen = screen;
    const float w = static_cast<float>(std::max(windowWidth, 1));
    const float h = static_cast<float>(std::max(windowHeight, 1));
    // The tighter axis decides: a 960 x 1080 window for a 1920 x 1080 screen gives min(0.5, 1) =
    // 0.5, a 960 x 540 picture and bars of 270.
    b.scale = std::min(w / screen.x, h / screen.y);
    b.width = screen.x * b.scale;
    b.height = screen.y * b.scale;
    b.left = (w - b.width) * 0.5f;
    b.top = (h - b.height) * 0.5f;
    return b;
}

engine::Vec2 Letterbox::windowToScreen(engine::Vec2 window) const {
    return {(window.x - left) / scale, screen.y - (window.y - top) / scale};
}

engine::Vec2 Letterbox::screenToWindow(engine::Vec2 p) const {
    return {left + p.x * scale, top + (screen.y - p.y) * scale};
}

bool Letterbox::containsWindowPoint(engine::Vec2 window) const {
    return window.x >= left && window.x < left + width && window.y >= top && window.y < top + height;
}

}  // namespace frontend
