// What a full-screen cover hides: only a plain opaque image over the whole picture hides what
// comes before it; anything that lets the game show through hides nothing.

#include "frontend/covered_items.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::DrawItem;
using engine::Vec2;

/// The reference screen's view: 19.2 x 10.8 world units about the origin, in a 1280 x 720 window.
frontend::ViewMapping mapping() {
    return {engine::OrthographicView{}, frontend::Letterbox::fit(1280, 720, {1920, 1080})};
}

DrawItem quad(float halfWidth, float halfHeight, engine::Color color = {0.1f, 0.1f, 0.1f, 1.0f}, float turn = 0.0f) {
    DrawItem d;
    d.kind = engine::DrawKind::Image;
    d.color = color;
    const Vec2 at[4] = {
        {-halfWidth, -halfHeight}, {halfWidth, -halfHeight}, {halfWidth, halfHeight}, {-halfWidth, halfHeight}};
    for (size_t i = 0; i < 4; ++i)
        d.corners[i] = {at[i].x * std::cos(turn) - at[i].y * std::sin(turn),
                        at[i].x * std::sin(turn) + at[i].y * std::cos(turn)};
    return d;
}

TEST(CoveredItems, OnlyAPlainOpaqueImageOverTheWholePictureHidesWhatIsBeforeIt) {
    DrawItem translucent = quad(9.6f, 5.4f, {0, 0, 0, 0.6f});
    DrawItem textured = quad(9.6f, 5.4f);
    textured.sprite = engine::SpriteRef(std::make_shared<engine::Sprite>());
    DrawItem partlyFilled = quad(9.6f, 5.4f);
    partlyFilled.fillAmount = 0.5f;
    DrawItem text = quad(9.6f, 5.4f);
    text.kind = engine::DrawKind::Text;
    struct Case {
        const char* name;
        DrawItem cover;
        size_t first;  // with the cover third of five items
    } cases[] = {
        {"opaque, exactly the picture", quad(9.6f, 5.4f), 2},
        {"opaque, larger than the picture", quad(12.0f, 8.0f), 2},
        {"opaque, a hair short of one edge", quad(9.4f, 5.4f), 0},
        {"opaque but turned", quad(12.0f, 8.0f, {0.1f, 0.1f, 0.1f, 1.0f}, 0.2f), 0},
        {"opaque and upright after a quarter turn", quad(5.4f, 9.6f, {0.1f, 0.1f, 0.1f, 1.0f}, 1.5707964f), 2},
        {"translucent", translucent, 0},
        {"a picture (may have holes)", textured, 0},
        {"partly filled", partlyFilled, 0},
        {"a text", text, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<DrawItem> items = {quad(1, 1), quad(2, 2), c.cover, quad(1, 1), quad(3, 1)};
        EXPECT_EQ(frontend::firstUncoveredItem(items, mapping()), c.first);
    }
    const std::vector<DrawItem> twoCovers = {quad(1, 1), quad(9.6f, 5.4f), quad(2, 2), quad(9.6f, 5.4f), quad(1, 1)};
    EXPECT_EQ(frontend::firstUncoveredItem(twoCovers, mapping()), 3u);
    EXPECT_EQ(frontend::firstUncoveredItem({}, mapping()), 0u);
}

}  // namespace
