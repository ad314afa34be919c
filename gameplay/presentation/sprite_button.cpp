/*
 * Answers pointer events by recolouring the renderer that start found and, when SpriteHovers is
 * set, by swapping its sprite. Press and release both go through show, which picks the target by
 * _mode; a click changes no visuals here and goes straight to the bound event.
 */
#include "gameplay/presentation/sprite_button.h"

#include "engine/assets/asset_codecs.h"
#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

namespace gameplay {

void SpriteButton::bind(engine::TypeBuilder<SpriteButton>& t) {
    t.field("onPress", &SpriteButton::onPress);
    t.field("onRelease", &SpriteButton::onRelease);
    t.field("SpriteHovers", &SpriteButton::SpriteHovers);
    t.field("onPressSprite", &SpriteButton::onPressSprite);
    t.field("onClick", &SpriteButton::onClick);
    t.field("_spriteRenderer", &SpriteButton::_spriteRenderer);
    t.field("_image", &SpriteButton::_image);
    t.field("_normalSprite", &SpriteButton::_normalSprite);
    t.field("_mode", &SpriteButton::_mode);
    t.method("TestClick", &SpriteButton::TestClick);
}

void SpriteButton::start() {
    // What is found here overwrites the scene's _mode, reference and normal sprite. The
    // SpriteRenderer is asked for first, so it wins on an object that has both.
    if (auto* renderer = getComponent<engine::SpriteRenderer>()) {
        _mode = RendererMode::SpriteRenderer;
        _spriteRenderer = renderer;
        _normalSprite = renderer->sprite;
    } else if (auto* image = getComponent<engine::Image>()) {
        _mode = RendererMode::Image;
        _image = image;
        _normalSprite = image->sprite;
    }
}

// A null sprite means change the colour and leave the picture alone. An empty reference makes the
// call do nothing.
void SpriteButton::show(const engine::Color& color, const engine::SpriteRef* sprite) {
    if (_mode == RendererMode::SpriteRenderer) {
        if (auto* renderer = _spriteRenderer.get()) {
            renderer->color = color;
            if (sprite) renderer->sprite = *sprite;
        }
    } else if (auto* image = _image.get()) {
        image->color = color;
        if (sprite) image->sprite = *sprite;
    }
}

void SpriteButton::onPointerDown(const engine::PointerEvent&) {
    show(onPress, SpriteHovers ? &onPressSprite : nullptr);
}

void SpriteButton::onPointerUp(const engine::PointerEvent&) {
    // _normalSprite dates from start, so a sprite given to the renderer later is replaced by that
    // one here.
    show(onRelease, SpriteHovers ? &_normalSprite : nullptr);
}

void SpriteButton::onPointerClick(const engine::PointerEvent&) {
    onClick.invoke();
}

void SpriteButton::TestClick() {
    world().console().info(gameObject().name() + " is Showing Click Debug");
}

}  // namespace gameplay
