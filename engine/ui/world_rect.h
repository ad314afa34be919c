#pragma once
// Geometry of the rectangles that UI elements and sprites occupy: centred on their object,
// lying in its local x/y plane and placed in the world by its transform.

#include <array>
#include <optional>

#include "engine/core/math.h"

namespace engine {

/// Corners of a `size` rectangle centred on the local origin, in world x/y: bottom-left,
/// bottom-right, top-right, top-left.
std::array<Vec2, 4> worldRectCorners(const Affine& toWorld, Vec2 size);

/// Where the world point lies in the local x/y plane of `toWorld`, or nothing when the transform
/// collapses that plane (a zero scale), so that a vanished element is never hit.
std::optional<Vec2> worldToLocalPlane(const Affine& toWorld, Vec2 world);

/// Whether the world point lies inside the `size` rectangle centred on the local origin.
bool worldRectContains(const Affine& toWorld, Vec2 size, Vec2 world);

}  // namespace engine
