// Pixel sizing: the measured size, scaling to a custom size or back to the native one, and a
// renderer without a sprite.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/assets.h"
#include "gameplay/gameplay_test_support.h"
#include "gameplay/presentation/custom_sprite.h"
#include "support/test_world.h"

namespace {

using engine::Vec3;
using gameplay::CustomSprite;
using gameplay_test::object;

TEST(CustomSprites, ScaleTheSpriteToAPixelSizeMeasuredAtTheirOwnDensity) {
    // The card is 200 x 100 pixels at 100 pixels per unit: 2 x 1 units.
    const struct {
        // The component's own density, set apart from the sprite's 100, so the second case
        // measures the same card differently.
        float pixelPerUnit;
        float sWidth, sHeight;
        // Custom size divided by measured size, per axis. At 100 per unit, 400 / 200 = 2 and 50 /
        // 100 = 0.5; at 50 per unit the card measures 100 x 50, so 400 / 100 = 4 and 50 / 50 = 1.
        Vec3 customScale;  // for 400 x 50 pixels
    } cases[] = {
        {100, 200, 100, {2, 0.5f, 1}},
        {50, 100, 50, {4, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pixelPerUnit);
        testing_support::TestWorld w{gameplay_test::registerTypes};
        w.world->system<engine::Assets>().addSprite({"card", "", {200, 100}, 100});
        ASSERT_EQ(w.loadText(R"({"objects": [{"name": "Card", "scale": [3, 3, 3], "components": [
            {"type": "SpriteRenderer", "sprite": "card"},
            {"type": "CustomSprite", "customPixelVector": [400, 50], "pixel_per_unit": )" +
                             std::to_string(c.pixelPerUnit) + "}]}]}"),
                  "");
        w.frames(1);
        engine::GameObject& card = object(*w.world, "Card");
        auto& sizing = *card.getComponent<CustomSprite>();
        // The object's starting scale of 3 does not enter the measurement: 2 units at 100 per unit
        // give 200, not 600.
        EXPECT_FLOAT_EQ(sizing.s_width, c.sWidth);
        EXPECT_FLOAT_EQ(sizing.s_height, c.sHeight);
        ASSERT_TRUE(sizing.call("CustomPixel"));
        // The new scale replaces the old 3 instead of multiplying it.
        EXPECT_EQ(card.transform().localScale(), c.customScale);
        ASSERT_TRUE(sizing.call("PixelPerfect"));
        EXPECT_EQ(card.transform().localScale(), (Vec3{1, 1, 1}));
        // PixelPerfect also writes the measured size over customPixelVector, so the 400 x 50 set
        // in the scene is gone afterwards.
        EXPECT_EQ(sizing.customPixelVector, (engine::Vec2{c.sWidth, c.sHeight}));
        EXPECT_FLOAT_EQ(sizing.width, c.sWidth);
    }
}

TEST(CustomSprites, WithoutASpriteTheScaleIsLeftAlone) {
    testing_support::TestWorld w{gameplay_test::registerTypes};
    ASSERT_EQ(w.loadText(R"({"objects": [{"name": "Card", "scale": 2, "components": [
        {"type": "SpriteRenderer"}, {"type": "CustomSprite", "customPixelVector": [400, 50]}]},
        {"name": "Bare", "components": [{"type": "CustomSprite", "customPixelVector": [400, 50]}]}]})"),
              "");
    w.frames(1);
    // Two ways to lack a sprite: Card has a renderer with none assigned, Bare has no renderer at
    // all.
    for (const char* name : {"Card", "Bare"}) {
        SCOPED_TRACE(name);
        engine::GameObject& o = object(*w.world, name);
        const Vec3 before = o.transform().localScale();
        o.getComponent<CustomSprite>()->CustomPixel();
        o.getComponent<CustomSprite>()->PixelPerfect();
        // Card's scale of 2 matters here, because a reset to the native scale of 1 would go
        // unnoticed on an object that already stands at 1.
        EXPECT_EQ(o.transform().localScale(), before);
    }
}

}  // namespace
