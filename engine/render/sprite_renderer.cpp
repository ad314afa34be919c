/*
 * Declares a world sprite's scene fields and works out the rectangle it covers, passing its native
 * size through the object's transform. Flips do not affect the corners. Without a sprite the size
 * is 0 x 0, so the rectangle has no area.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/assets/asset_codecs.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/world_rect.h"

namespace engine {

void SpriteRenderer::bind(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite);
    t.field("color", &SpriteRenderer::color);
    t.field("sortingOrder", &SpriteRenderer::sortingOrder);
    t.field("flipX", &SpriteRenderer::flipX);
    t.field("flipY", &SpriteRenderer::flipY);
}

Vec2 SpriteRenderer::size() const {
    return sprite ? sprite->worldSize() : Vec2{0, 0};
}

std::array<Vec2, 4> SpriteRenderer::worldCorners() const {
    return worldRectCorners(transform().localToWorld(), size());
}

}  // namespace engine
