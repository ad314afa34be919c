#pragma once
// What a pointer hook receives: where the pointer is, in screen pixels (origin bottom-left) and in
// the world, and how far it moved since the last report.

#include "engine/core/math.h"
#include "engine/core/object_ref.h"

namespace engine {

struct PointerEvent {
    Vec2 screen;        ///< pointer position in screen pixels, origin at the bottom left
    Vec2 delta;         ///< movement since the previous report, in pixels
    Vec3 world;         ///< `screen` through the main camera, on the z = 0 plane
    ObjectRef pressed;  ///< the object the press landed on (the one receiving drags)
    int pointerId = 0;
};

}  // namespace engine
