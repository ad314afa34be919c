#pragma once
// One thing to draw this frame, as the draw list hands it to a front end: where (world corners),
// what (sprite, text) and how (colour, fill, flips).

#include <array>
#include <string_view>

#include "engine/assets/sprite.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

class Component;

enum class DrawKind {
    Sprite,  ///< a SpriteRenderer in the world
    Image,   ///< a UI Image: its sprite, or a plain rectangle of its colour without one
    Text,    ///< a UI Text or LinkText (laid out as text_layout.h describes)
};

struct DrawItem {
    DrawKind kind = DrawKind::Image;
    const Component* source = nullptr;  ///< valid until the world changes
    /// Bottom-left, bottom-right, top-right, top-left, in world x/y.
    std::array<Vec2, 4> corners{};
    Color color;  ///< tint, alpha included
    SpriteRef sprite;

    // Images.
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;

    // Sprites.
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    // Texts; the view points into the component.
    std::string_view text;
    float fontSize = 0.0f;
    TextAlignment alignment = TextAlignment::Center;
};

}  // namespace engine
