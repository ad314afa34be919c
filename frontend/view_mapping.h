#pragma once
// From the world to window pixels: the main camera's view gives reference-screen pixels, the
// letterbox places those in the window.

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "frontend/letterbox.h"

namespace frontend {

struct ViewMapping {
    engine::OrthographicView view;
    Letterbox box;

    engine::Vec2 toWindow(engine::Vec2 world) const {
        return box.screenToWindow(view.worldToScreen({world.x, world.y, 0}));
    }
    /// Window pixels per world unit.
    float pixelsPerUnit() const { return box.scale / view.unitsPerPixel(); }
};

}  // namespace frontend
