#pragma once
// A sprite asset: a named picture with a size in pixels and a pixel density, and the handle that
// components hold to one.

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

/// One entry of the sprite library. The headless build knows its size but loads no pixels.
struct Sprite {
    std::string name;
    std::string file;      ///< relative to the assets folder; empty for a generated sprite
    Vec2 pixelSize{1, 1};  ///< width and height in pixels
    float pixelsPerUnit = 100.0f;

    /// Native size in world units: pixels / pixelsPerUnit.
    Vec2 worldSize() const { return {pixelSize.x / pixelsPerUnit, pixelSize.y / pixelsPerUnit}; }
};

/// A component's reference to a sprite, or none. It shares ownership of the entry, so it stays
/// valid when the library is reloaded.
class SpriteRef {
public:
    SpriteRef() = default;
    explicit SpriteRef(std::shared_ptr<const Sprite> sprite) : sprite_(std::move(sprite)) {}

    const Sprite* get() const { return sprite_.get(); }
    const Sprite* operator->() const { return sprite_.get(); }
    const Sprite& operator*() const { return *sprite_; }
    explicit operator bool() const { return sprite_ != nullptr; }
    /// The sprite's name, or "" for none.
    const std::string& name() const;
    bool operator==(const SpriteRef& o) const { return sprite_ == o.sprite_; }

private:
    std::shared_ptr<const Sprite> sprite_;
};

}  // namespace engine
