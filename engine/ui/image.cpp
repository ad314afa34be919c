/*
 * Keeps an image's fill and size in range and answers where its rectangle lies in the world.
 * Corner and hit queries both combine size() with the object's transform, so they describe the
 * same rectangle.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/asset_codecs.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/world_rect.h"

namespace engine {

void Image::bind(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite);
    t.field("color", &Image::color);
    t.property("fillAmount", &Image::setFillAmount).copiedBy([](Image& to, const Image& from) {
        to.fillAmount_ = from.fillAmount_;
    });
    t.field("fillMethod", &Image::fillMethod);
    t.field("fillOrigin", &Image::fillOrigin);
    t.field("fillClockwise", &Image::fillClockwise);
    t.field("raycastTarget", &Image::raycastTarget);
    // The flag is copied with the size: going through setSize would give a fixed size to an image
    // that follows its sprite.
    t.property("size", &Image::setSize).copiedBy([](Image& to, const Image& from) {
        to.size_ = from.size_;
        to.hasSize_ = from.hasSize_;
    });
}

void Image::setFillAmount(float amount) {
    // NaN needs its own test, since std::clamp's comparisons are false for it and would let it
    // through.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

Vec2 Image::size() const {
    if (hasSize_) return size_;
    if (sprite) return sprite->worldSize();
    return {1.0f, 1.0f};
}

void Image::setSize(Vec2 size) {
    size_ = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
    hasSize_ = true;
}

std::array<Vec2, 4> Image::worldCorners() const {
    return worldRectCorners(transform().localToWorld(), size());
}

bool Image::containsWorldPoint(Vec2 world) const {
    return worldRectContains(transform().localToWorld(), size(), world);
}

}  // namespace engine
