// UI images: the fill amount stays in [0, 1] however it is set, the size falls back to the
// sprite's, and hit tests follow the object's rotation and scale.

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "support/test_world.h"

namespace {

class Images : public ::testing::Test {
protected:
    testing_support::TestWorld w;
};

// Runs each value through both the setter and the scene loader, which must agree: -1 ends as 0 and
// 2 as 1.
TEST_F(Images, FillAmountIsClampedFromCodeAndFromScenes) {
    const struct {
        float value;
        float expected;
    } cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {2.0f, 1.0f}};
    engine::GameObject& o = w.world->createObject("Bar");
    auto& image = *o.addComponent<engine::Image>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        image.setFillAmount(c.value);
        EXPECT_FLOAT_EQ(image.fillAmount(), c.expected);

        // A name per value, such as Bar0.500000, lets findByPath reach this case's object whatever
        // the earlier cases left in the world.
        const std::string name = "Bar" + std::to_string(c.value);
        ASSERT_EQ(
            w.loadText(R"({"objects": [{"name": ")" + name + R"(", "components": [{"type": "Image", "fillAmount": )" +
                       std::to_string(c.value) + "}]}]}"),
            "");
        EXPECT_FLOAT_EQ(w.world->findByPath(name)->getComponent<engine::Image>()->fillAmount(), c.expected);
    }
}

TEST_F(Images, SizeIsExplicitElseTheSpritesNativeSizeElseOneByOne) {
    auto& assets = w.world->system<engine::Assets>();
    // Native size is pixels divided by pixels per unit: 300 x 150 at 100 gives 3 x 1.5, and the
    // same pixels at 300 give 1 x 0.5.
    const engine::SpriteRef face = assets.addSprite({"face", "", {300, 150}, 100});
    const engine::SpriteRef dense = assets.addSprite({"dense", "", {300, 150}, 300});
    auto& image = *w.world->createObject("I").addComponent<engine::Image>();
    EXPECT_EQ(image.size(), (engine::Vec2{1, 1}));
    image.sprite = face;
    EXPECT_EQ(image.size(), (engine::Vec2{3, 1.5f}));
    image.sprite = dense;
    EXPECT_EQ(image.size(), (engine::Vec2{1, 0.5f}));
    // An explicit size wins over the sprite, and a negative side is raised to 0.
    image.setSize({4, -2});
    EXPECT_EQ(image.size(), (engine::Vec2{4, 0}));
    // Clearing returns to the size of the sprite set now, so the explicit size never replaced the
    // sprite's own.
    image.clearSize();
    EXPECT_EQ(image.size(), (engine::Vec2{1, 0.5f}));
}

TEST_F(Images, HitTestFollowsRotationScaleAndParents) {
    // A 2 x 1 image under a parent at (10, 0); the child's own transform varies.
    engine::GameObject& parent = w.world->createObject("Canvas");
    // The offset parent tells world from local points: (10, 0) is the image's centre, while (0, 0)
    // misses it.
    parent.transform().setLocalPosition({10, 0, 0});
    engine::GameObject& o = w.world->createObject("Img", &parent);
    auto& image = *o.addComponent<engine::Image>();
    image.setSize({2, 1});

    const struct {
        const char* what;
        float rotation;
        engine::Vec3 scale;
        engine::Vec2 point;
        bool hit;
    } cases[] = {
        {"centre", 0, {1, 1, 1}, {10, 0}, true},
        {"inside the long side", 0, {1, 1, 1}, {10.9f, 0.4f}, true},
        {"past the short side", 0, {1, 1, 1}, {10, 0.6f}, false},
        {"on the corner", 0, {1, 1, 1}, {11, 0.5f}, true},
        {"world origin is not the image", 0, {1, 1, 1}, {0, 0}, false},
        {"rotated 90: long side is now vertical", 90, {1, 1, 1}, {10, 0.9f}, true},
        {"rotated 90: old long side is out", 90, {1, 1, 1}, {10.9f, 0}, false},
        {"rotated 45: along the diagonal", 45, {1, 1, 1}, {10.6f, 0.6f}, true},
        {"rotated 45: the unrotated corner is out", 45, {1, 1, 1}, {10.95f, -0.45f}, false},
        {"scaled 3 in x", 0, {3, 1, 1}, {12.9f, 0}, true},
        {"scaled 3 in x, beyond", 0, {3, 1, 1}, {13.1f, 0}, false},
        {"mirrored", 0, {-1, 1, 1}, {10.9f, 0.4f}, true},
        {"scaled to nothing", 0, {0, 0, 1}, {10, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rotation and scale are both set in each case, so nothing remains from the one before.
        o.transform().setLocalEulerAngles({0, 0, c.rotation});
        o.transform().setLocalScale(c.scale);
        // The point is judged in the image's own frame, where the half sizes are 1 and 0.5 and the
        // edge counts as inside. At 45 degrees, (10.6, 0.6) becomes about (0.85, 0) and hits,
        // while (10.95, -0.45) becomes about (0.35, -0.99) and misses. A zero scale has no
        // inverse, so it must give a miss.
        EXPECT_EQ(image.containsWorldPoint(c.point), c.hit);
    }
}

TEST_F(Images, WorldCornersGoCounterClockwiseFromBottomLeft) {
    engine::GameObject& o = w.world->createObject("Img");
    o.transform().setLocalPosition({1, 1, 0});
    o.transform().setLocalEulerAngles({0, 0, 90});
    auto& image = *o.addComponent<engine::Image>();
    image.setSize({2, 1});
    const auto c = image.worldCorners();
    // The order follows the image's own corners, not the world's. Its bottom left (-1, -0.5) turns
    // by 90 degrees to (0.5, -1) and moves by (1, 1) to (1.5, 0), which is the bottom right as
    // seen in the world.
    const engine::Vec2 expected[] = {{1.5f, 0}, {1.5f, 2}, {0.5f, 2}, {0.5f, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(c[static_cast<size_t>(i)].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(c[static_cast<size_t>(i)].y, expected[i].y, 1e-5f) << i;
    }
}

}  // namespace
