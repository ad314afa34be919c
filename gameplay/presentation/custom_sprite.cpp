/*
 * Turns sizes in pixels into a local scale by dividing the wanted size by the measured one.
 * measure() refreshes the shared s_width and s_height, which scaleTo() then divides by, so it has
 * to run first; both public sizing methods see to that themselves.
 */
#include "gameplay/presentation/custom_sprite.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/sprite_renderer.h"

namespace gameplay {

void CustomSprite::bind(engine::TypeBuilder<CustomSprite>& t) {
    t.field("width", &CustomSprite::width);
    t.field("height", &CustomSprite::height);
    t.field("customPixelVector", &CustomSprite::customPixelVector);
    t.field("pixel_per_unit", &CustomSprite::pixel_per_unit);
    t.field("_sp", &CustomSprite::_sp);
    t.field("s_width", &CustomSprite::s_width);
    t.field("s_height", &CustomSprite::s_height);
    t.method("PixelPerfect", &CustomSprite::PixelPerfect);
    t.method("CustomPixel", &CustomSprite::CustomPixel);
}

void CustomSprite::start() {
    _sp = getComponent<engine::SpriteRenderer>();
}

void CustomSprite::update() {
    measure();
}

void CustomSprite::measure() {
    const engine::SpriteRenderer* renderer = _sp.get();
    // A missing renderer counts as size 0, which makes scaleTo() leave the scale alone.
    const engine::Vec2 size = renderer ? renderer->size() : engine::Vec2{0, 0};
    // A sprite 2 units wide at 100 pixels per unit measures 200.
    s_width = size.x * pixel_per_unit;
    s_height = size.y * pixel_per_unit;
}

void CustomSprite::PixelPerfect() {
    measure();
    width = s_width;
    height = s_height;
    // Overwrites the custom size, so a later CustomPixel() uses this one until the field is set
    // again.
    customPixelVector = {width, height};
    // Wanted and measured sizes are equal here, so the local scale becomes 1 on each axis.
    scaleTo({width, height});
}

void CustomSprite::CustomPixel() {
    measure();
    scaleTo(customPixelVector);
}

void CustomSprite::scaleTo(engine::Vec2 pixels) {
    // No sprite measures 0 x 0; dividing by it would make the scale infinite.
    if (s_width == 0.0f || s_height == 0.0f) return;
    // Wanting 100 pixels from a measured 200 gives a scale of 0.5; z is reset to 1.
    transform().setLocalScale({pixels.x / s_width, pixels.y / s_height, 1.0f});
}

}  // namespace gameplay
