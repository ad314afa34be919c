#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/asset_codecs.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"

namespace engine {

void Image::bind(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite);
    t.field("color", &Image::color);
    t.property("fillAmount", &Image::setFillAmount);
    t.field("fillMethod", &Image::fillMethod);
    t.field("fillOrigin", &Image::fillOrigin);
    t.field("fillClockwise", &Image::fillClockwise);
    t.field("raycastTarget", &Image::raycastTarget);
    t.property("size", &Image::setSize);
}

void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

Vec2 Image::size() const {
    if (hasSize_) return size_;
    if (sprite) return sprite->worldSize();
    return {1.0f, 1.0f};
}

void Image::setSize(Vec2 size) {
    size_ = size;
    hasSize_ = true;
}

std::array<Vec2, 4> Image::worldCorners() const {
    const Vec2 half = size() * 0.5f;
    const Transform& t = transform();
    return {t.transformPoint({-half.x, -half.y, 0}).xy(), t.transformPoint({half.x, -half.y, 0}).xy(),
            t.transformPoint({half.x, half.y, 0}).xy(), t.transformPoint({-half.x, half.y, 0}).xy()};
}

bool Image::containsWorldPoint(Vec2 world) const {
    // Solve p - c0 = a*u + b*v in the plane; works for any rotation, scale or skew of the object,
    // and a collapsed rectangle (zero scale) contains nothing.
    const std::array<Vec2, 4> c = worldCorners();
    const Vec2 u = c[1] - c[0], v = c[3] - c[0], p = world - c[0];
    const float det = u.x * v.y - u.y * v.x;
    if (std::fabs(det) < 1e-12f) return false;
    const float a = (p.x * v.y - p.y * v.x) / det;
    const float b = (u.x * p.y - u.y * p.x) / det;
    constexpr float eps = 1e-5f;
    return a >= -eps && a <= 1.0f + eps && b >= -eps && b <= 1.0f + eps;
}

}  // namespace engine
