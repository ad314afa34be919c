/*
 * Finds the last draw item that hides the whole picture by itself. The list is searched from the
 * end, and each candidate's corners are mapped to the window and compared with the letterbox.
 */
#include "frontend/covered_items.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace frontend {

namespace {

bool coversPicture(const engine::DrawItem& item, const ViewMapping& mapping) {
    if (item.kind != engine::DrawKind::Image || item.sprite || item.color.a < 1.0f || item.fillAmount < 1.0f)
        return false;
    std::array<engine::Vec2, 4> c;
    for (size_t i = 0; i < 4; ++i) c[i] = mapping.toWindow(item.corners[i]);
    // A turned quad leaves corners of the picture open even when its bounds cover it.
    constexpr float kSlack = 0.5f;
    const auto same = [](float a, float b) { return std::fabs(a - b) <= kSlack; };
    // Either pattern of level and plumb edges passes, so a quad turned by 90 degrees still counts
    // as upright.
    const bool upright =
        (same(c[0].x, c[3].x) && same(c[1].x, c[2].x) && same(c[0].y, c[1].y) && same(c[2].y, c[3].y)) ||
        (same(c[0].y, c[3].y) && same(c[1].y, c[2].y) && same(c[0].x, c[1].x) && same(c[2].x, c[3].x));
    if (!upright) return false;
    float left = c[0].x, right = c[0].x, top = c[0].y, bottom = c[0].y;
    for (const engine::Vec2& p : c) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const Letterbox& b = mapping.box;
    // Each side may fall short by the slack: for a box from 0 to 1280, edges at 0.5 and 1279.5
    // still cover it.
    return left <= b.left + kSlack && top <= b.top + kSlack && right >= b.left + b.width - kSlack &&
           bottom >= b.top + b.height - kSlack;
}

}  // namespace

size_t firstUncoveredItem(const std::vector<engine::DrawItem>& items, const ViewMapping& mapping) {
    // The test precedes the decrement, so the unsigned index stops at 0 without wrapping.
    for (size_t i = items.size(); i-- > 0;)
        if (coversPicture(items[i], mapping)) return i;
    return 0;
}

}  // namespace frontend
