// The screen orientation of the device services: a window's shape decides it until a device
// setting pins it.

#include <gtest/gtest.h>

#include "engine/app/headless_app.h"
#include "engine/base/console.h"

namespace {

using engine::ScreenOrientation;

TEST(Orientation, FollowsTheWindowsShapeUntilPinned) {
    engine::Console console;
    engine::HeadlessApp app(console, 1);
    EXPECT_EQ(app.orientation(), ScreenOrientation::LandscapeLeft);
    app.followWindowShape(720, 1280);
    EXPECT_EQ(app.orientation(), ScreenOrientation::Portrait);
    app.followWindowShape(1000, 1000);
    EXPECT_EQ(app.orientation(), ScreenOrientation::LandscapeLeft);
    app.pinOrientation(ScreenOrientation::LandscapeRight);
    app.followWindowShape(720, 1280);
    EXPECT_EQ(app.orientation(), ScreenOrientation::LandscapeRight);
}

}  // namespace
