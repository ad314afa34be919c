/*
 * Take() works in two passes over the drawn items. The first filters them, reduces each quad to a
 * centre, size, rotation and mirroring through pieceOf(), and grows a bounding box around those
 * kept. The second needs that finished box to find one common scale and midpoint, then creates a
 * child image for each piece. Enabling the component triggers a fresh Take().
 */
#include "screens/customer_portrait.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/draw_list.h"
#include "engine/ui/image.h"

namespace snipwell {

namespace {

// Marks the children that Take() owns: it destroys those with this name and leaves others alone.
constexpr const char* kPieceName = "PortraitPiece";

struct Piece {
    engine::DrawItem item;
    engine::Vec2 centre;
    float width = 0, height = 0, degrees = 0;
    bool mirrored = false;
};

float length(engine::Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

Piece pieceOf(const engine::DrawItem& item) {
    const auto& c = item.corners;
    // Corners run around the quad: 0 to 1 spans its width, 0 to 3 its height, and 2 lies opposite
    // 0.
    const engine::Vec2 across = c[1] - c[0], up = c[3] - c[0];
    Piece p;
    p.item = item;
    p.centre = {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    p.width = length(across);
    p.height = length(up);
    // A quad turned inside out was drawn mirrored; keep it so, turning the other way round.
    p.mirrored = across.x * up.y - across.y * up.x < 0;
    // With across (-2, 0) and up (0, 1) the cross product is -2, so the quad is mirrored;
    // reversing across gives 0 degrees instead of 180, and the flip is carried by the scale.
    const engine::Vec2 dir = p.mirrored ? engine::Vec2{-across.x, -across.y} : across;
    p.degrees = std::atan2(dir.y, dir.x) * 180.0f / std::numbers::pi_v<float>;
    return p;
}

}  // namespace

void CustomerPortrait::bind(engine::TypeBuilder<CustomerPortrait>& t) {
    t.field("subject", &CustomerPortrait::subject);
    t.field("areaMin", &CustomerPortrait::areaMin);
    t.field("areaMax", &CustomerPortrait::areaMax);
    t.field("frame", &CustomerPortrait::frame);
    t.method("Take", &CustomerPortrait::Take);
}

void CustomerPortrait::onEnable() {
    Take();
}

void CustomerPortrait::Take() {
    for (const auto& child : gameObject().children())
        if (child->name() == kPieceName) child->destroy();
    pieces_ = 0;
    const engine::GameObject* root = subject.get();
    if (!root) {
        logError("subject is not set");
        return;
    }

    const float areaW = areaMax.x - areaMin.x, areaH = areaMax.y - areaMin.y;
    std::vector<Piece> pieces;
    // Inverted bounds, so the first corner accepted replaces both.
    engine::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const engine::DrawItem& item : engine::collectDrawables(world())) {
        if (item.kind == engine::DrawKind::Text || !item.source) continue;
        const engine::GameObject& owner = item.source->gameObject();
        if (&owner != root && !owner.isDescendantOf(*root)) continue;
        Piece p = pieceOf(item);
        if (p.centre.x < areaMin.x || p.centre.x > areaMax.x || p.centre.y < areaMin.y || p.centre.y > areaMax.y)
            continue;
        // Compares the piece's own unrotated size: with the default 5 by 7.5 area, one 6 wide is
        // left out even when centred inside.
        if (p.width > areaW || p.height > areaH) continue;
        // Only the centre had to lie inside the area, so these bounds can reach beyond it.
        for (const engine::Vec2& corner : item.corners) {
            lo = {std::min(lo.x, corner.x), std::min(lo.y, corner.y)};
            hi = {std::max(hi.x, corner.x), std::max(hi.y, corner.y)};
        }
        pieces.push_back(std::move(p));
    }
    if (pieces.empty()) return;

    // The minimum keeps the divisions below finite when the pieces have no extent along an axis.
    const float boxW = std::max(hi.x - lo.x, 1e-3f), boxH = std::max(hi.y - lo.y, 1e-3f);
    // The smaller ratio keeps proportions: a 4 by 6 box in a 3 by 3 frame gives min(0.75, 0.5) =
    // 0.5, so a piece 2 wide becomes 1.
    const float fit = std::min(frame.x / boxW, frame.y / boxH);
    const engine::Vec2 middle{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    for (const Piece& p : pieces) {
        engine::GameObject& o = world().createObject(kPieceName, &gameObject());
        // Measured from the box's midpoint, which lands on this object's origin.
        o.transform().setLocalPosition({(p.centre.x - middle.x) * fit, (p.centre.y - middle.y) * fit, 0});
        o.transform().setLocalEulerAngles({0, 0, p.degrees});
        // A mirrored quad and a flipped sprite cancel out, so the scale is negative only when
        // exactly one of them holds.
        const bool flipX = p.mirrored != p.item.flipX;
        o.transform().setLocalScale({flipX ? -1.0f : 1.0f, p.item.flipY ? -1.0f : 1.0f, 1});
        auto* image = o.addComponent<engine::Image>();
        if (!image) return;
        image->sprite = p.item.sprite;
        image->color = p.item.color;
        image->raycastTarget = false;
        image->setSize({p.width * fit, p.height * fit});
        image->setFillAmount(p.item.fillAmount);
        image->fillMethod = p.item.fillMethod;
        image->fillOrigin = p.item.fillOrigin;
        image->fillClockwise = p.item.fillClockwise;
        ++pieces_;
    }
}

}  // namespace snipwell
