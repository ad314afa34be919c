#pragma once
// The size of the screen the game draws to, in pixels. Headless runs keep the reference size; the
// window sets its own when it opens or is resized.

#include "engine/core/math.h"
#include "engine/core/world_system.h"

namespace engine {

class World;

class Screen : public WorldSystem {
public:
    /// The landscape size the scenes are laid out for.
    static constexpr int kReferenceWidth = 1920;
    static constexpr int kReferenceHeight = 1080;

    explicit Screen(World& world) : world_(world) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    /// Width over height.
    float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }
    /// A size below one pixel is an error line and leaves the current size.
    void setSize(int width, int height);

private:
    World& world_;
    int width_ = kReferenceWidth;
    int height_ = kReferenceHeight;
};

}  // namespace engine
