#pragma once
// What the screen shows this frame, in drawing order (later items cover earlier ones):
//   1. the world: every SpriteRenderer, by sortingOrder (lowest first); equal orders keep
//      hierarchy order;
//   2. the UI, over the world: every Image and Text in hierarchy order.
// Hierarchy order is depth-first from the scene roots: a parent before its children, earlier
// siblings before later ones, and components of one object in the order they were added.
// Nothing is listed for an inactive object (or one under an inactive parent), a disabled
// component, a SpriteRenderer without a sprite or a Text with nothing to show.

#include <cstddef>
#include <vector>

#include "engine/render/draw_item.h"

namespace engine {

class World;

/// The list, refilled every frame; it keeps its storage so a steady scene allocates nothing.
class DrawList {
public:
    /// Replaces the items with what `world` shows now.
    void collect(const World& world);
    const std::vector<DrawItem>& items() const { return items_; }

private:
    std::vector<DrawItem> items_;
    std::vector<DrawItem> sprites_;
    std::vector<DrawItem> ui_;
    std::vector<size_t> order_;
};

std::vector<DrawItem> collectDrawables(const World& world);

}  // namespace engine
