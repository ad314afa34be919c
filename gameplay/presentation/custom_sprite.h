#pragma once
// Sizes the sprite of its SpriteRenderer in pixels: every frame it measures the sprite (its size
// in world units times pixel_per_unit); PixelPerfect() shows the sprite at its measured size and
// CustomPixel() scales it to customPixelVector pixels. Without a sprite to measure (sizes 0) the
// scale is left alone.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class SpriteRenderer;
}  // namespace engine

namespace gameplay {

class CustomSprite : public engine::Component {
public:
    /// Scene fields: width, height, customPixelVector, pixel_per_unit, _sp, s_width, s_height.
    /// Methods by name: PixelPerfect, CustomPixel.
    static void bind(engine::TypeBuilder<CustomSprite>& t);

    /// The size PixelPerfect last took, in pixels.
    float width = 0.0f;
    float height = 0.0f;
    /// The size CustomPixel scales to, in pixels.
    engine::Vec2 customPixelVector;
    float pixel_per_unit = 100.0f;
    /// Found on the first frame.
    engine::ComponentRef<engine::SpriteRenderer> _sp;
    /// The sprite's current size in pixels.
    float s_width = 0.0f;
    float s_height = 0.0f;

    /// Takes the sprite's size as width and height (and customPixelVector) and scales to it.
    void PixelPerfect();
    /// Scales the object so the sprite shows at customPixelVector pixels.
    void CustomPixel();

protected:
    void start() override;
    void update() override;

private:
    void measure();
    void scaleTo(engine::Vec2 pixels);
};

}  // namespace gameplay
