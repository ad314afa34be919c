/*
 * Walks the scene once and sorts what it finds into two scratch lists, world sprites and UI items,
 * then joins them into one list with the UI last. Only the sprites are sorted; the UI keeps the
 * order of the walk. The four vectors are members, so their storage carries over from one
 * collect() to the next, and items() holds the result until then.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/world_rect.h"

namespace engine {

namespace {

DrawItem spriteItem(const SpriteRenderer& r) {
    DrawItem d;
    d.kind = DrawKind::Sprite;
    d.source = &r;
    d.corners = r.worldCorners();
    d.color = r.color;
    d.sprite = r.sprite;
    d.sortingOrder = r.sortingOrder;
    d.flipX = r.flipX;
    d.flipY = r.flipY;
    return d;
}

DrawItem imageItem(const Image& image) {
    DrawItem d;
    d.kind = DrawKind::Image;
    d.source = &image;
    d.corners = image.worldCorners();
    d.color = image.color;
    d.sprite = image.sprite;
    d.fillAmount = image.fillAmount();
    d.fillMethod = image.fillMethod;
    d.fillOrigin = image.fillOrigin;
    d.fillClockwise = image.fillClockwise;
    return d;
}

DrawItem textItem(const Text& text) {
    DrawItem d;
    d.kind = DrawKind::Text;
    d.source = &text;
    d.corners = worldRectCorners(text.transform().localToWorld(), text.size());
    d.color = text.color;
    d.text = text.visibleText();
    d.fontSize = text.fontSize();
    d.alignment = text.alignment;
    return d;
}

void visit(const GameObject& o, std::vector<DrawItem>& world, std::vector<DrawItem>& ui) {
    // Returning here also skips the children, so a whole inactive branch costs one test.
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
        if (!c->enabled() || c->isBeingDestroyed()) continue;
        if (const auto* r = c->type().as<SpriteRenderer>(*c)) {
            if (r->sprite) world.push_back(spriteItem(*r));
        } else if (const auto* image = c->type().as<Image>(*c)) {
            // An image without a sprite is listed too, as it shows a plain rectangle.
            ui.push_back(imageItem(*image));
        } else if (const auto* text = c->type().as<Text>(*c)) {
            if (!text->visibleText().empty()) ui.push_back(textItem(*text));
        }
    }
    for (const auto& child : o.children()) visit(*child, world, ui);
}

}  // namespace

void DrawList::collect(const World& world) {
    items_.clear();
    sprites_.clear();
    ui_.clear();
    for (const auto& root : world.roots()) visit(*root, sprites_, ui_);
    // Sorted by (order, position): stable without the buffer std::stable_sort allocates.
    order_.resize(sprites_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // Sorts indices instead of the larger items. Sorting orders 5, 0, 5 give the indices 1, 0, 2:
    // the two equal sprites keep their places because the lower index goes first.
    std::sort(order_.begin(), order_.end(), [this](size_t a, size_t b) {
        const int oa = sprites_[a].sortingOrder, ob = sprites_[b].sortingOrder;
        return oa != ob ? oa < ob : a < b;
    });
    // Grown geometrically, from twice the first scene's items: a range insert into a short list
    // would reallocate to the exact size, once for every item a scene gains.
    const size_t needed = sprites_.size() + ui_.size();
    // For example, 30 items in an empty list reserve room for 60; when 61 are needed later, room
    // for 122 is reserved.
    if (items_.capacity() < needed) items_.reserve(2 * std::max(needed, items_.capacity()));
    // Each index occurs once in order_, so no sprite is moved from twice.
    for (size_t i : order_) items_.push_back(std::move(sprites_[i]));
    items_.insert(items_.end(), std::make_move_iterator(ui_.begin()), std::make_move_iterator(ui_.end()));
    // The scratch copies would hold sprite references until the next frame.
    sprites_.clear();
    ui_.clear();
}

std::vector<DrawItem> collectDrawables(const World& world) {
    DrawList list;
    list.collect(world);
    return list.items();
}

}  // namespace engine
