#pragma once
// A sprite drawn in the world at its native size (pixels / pixelsPerUnit) times the object's
// scale, tinted by a colour. Sprites with a higher sortingOrder are drawn over lower ones.

#include <array>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

template <class T>
class TypeBuilder;

class SpriteRenderer : public Component {
public:
    /// Scene fields: sprite (name or null), color, sortingOrder, flipX, flipY.
    static void bind(TypeBuilder<SpriteRenderer>& t);

    SpriteRef sprite;
    Color color;
    int sortingOrder = 0;
    /// Mirror the picture within its rectangle; the rectangle itself does not move.
    bool flipX = false;
    bool flipY = false;

    /// The sprite's native size in world units before the object's scale; 0 x 0 without one.
    Vec2 size() const;
    /// World corners: bottom-left, bottom-right, top-right, top-left.
    std::array<Vec2, 4> worldCorners() const;
};

}  // namespace engine
