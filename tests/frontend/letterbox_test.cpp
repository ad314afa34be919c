#include "frontend/letterbox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

namespace {

using engine::Vec2;
using frontend::Letterbox;

struct FitCase {
    int w, h;
    float left, top, width, height;
};

TEST(Letterbox, KeepsTheAspectRatioWithBarsWhereTheWindowIsTooWideOrTooTall) {
    // The smaller of the two ratios sets the scale. For 1000 x 1000 it is 1000 / 1920, giving a
    // height of 562.5 and bars of (1000 - 562.5) / 2 = 218.75.
    const FitCase cases[] = {
        {1920, 1080, 0, 0, 1920, 1080},          // exact
        {1280, 720, 0, 0, 1280, 720},            // same ratio, smaller
        {1000, 1000, 0, 218.75f, 1000, 562.5f},  // too tall: bars above and below
        {2000, 900, 200, 0, 1600, 900},          // too wide: bars left and right
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const Letterbox b = Letterbox::fit(c.w, c.h, {1920, 1080});
        EXPECT_NEAR(b.left, c.left, 1e-3);
        EXPECT_NEAR(b.top, c.top, 1e-3);
        EXPECT_NEAR(b.width, c.width, 1e-3);
        EXPECT_NEAR(b.height, c.height, 1e-3);
        EXPECT_NEAR(b.width / b.height, 1920.0f / 1080.0f, 1e-4f);
    }
}

TEST(Letterbox, MapsWindowPixelsToScreenPixelsWithTheOriginAtTheBottomLeft) {
    const Letterbox b = Letterbox::fit(1000, 1000, {1920, 1080});  // picture from y = 218.75 to 781.25
    // The picture's top-left window corner is the screen's top-left (0, 1080).
    const Vec2 topLeft = b.windowToScreen({0, 218.75f});
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, 1080, 1e-3);
    const Vec2 centre = b.windowToScreen({500, 500});
    EXPECT_NEAR(centre.x, 960, 1e-3);
    EXPECT_NEAR(centre.y, 540, 1e-3);
    // Both corners and an inner point go there and back; the tolerance is wider because two float
    // conversions add up.
    for (Vec2 p : {Vec2{0, 0}, Vec2{1920, 1080}, Vec2{333, 777}}) {
        const Vec2 back = b.windowToScreen(b.screenToWindow(p));
        EXPECT_NEAR(back.x, p.x, 1e-2);
        EXPECT_NEAR(back.y, p.y, 1e-2);
    }
    EXPECT_TRUE(b.containsWindowPoint({500, 500}));
    EXPECT_FALSE(b.containsWindowPoint({500, 100}));  // on the top bar
    // Points on a bar are extrapolated, not clamped: 118.75 window pixels above the picture is 228
    // screen pixels, so y is about 1308.
    EXPECT_GT(b.windowToScreen({500, 100}).y, 1080);
}

TEST(Letterbox, AWindowWithoutAreaStillGivesFiniteNumbers) {
    // Such a window is taken as one pixel: the picture fills its width, centred in its height.
    for (const auto& [w, h] : {std::pair{0, 0}, std::pair{-5, 0}, std::pair{0, -3}, std::pair{1, 1}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const Letterbox b = Letterbox::fit(w, h, {1920, 1080});
        EXPECT_FLOAT_EQ(b.scale, 1.0f / 1920.0f);
        EXPECT_FLOAT_EQ(b.left, 0.0f);
        EXPECT_FLOAT_EQ(b.top, 0.21875f);
        EXPECT_FLOAT_EQ(b.width, 1.0f);
        EXPECT_FLOAT_EQ(b.height, 0.5625f);
        const Vec2 centre = b.windowToScreen({0.5f, 0.5f});
        EXPECT_NEAR(centre.x, 960, 1e-2);
        EXPECT_NEAR(centre.y, 540, 1e-2);
    }
}

}  // namespace
