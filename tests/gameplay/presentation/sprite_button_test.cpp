// Press feedback: colours always, sprites only with SpriteHovers, on a sprite renderer or an
// image; the click relays to the bound event.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/assets.h"
#include "engine/core/pointer_event.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "gameplay/gameplay_test_support.h"
#include "gameplay/presentation/sprite_button.h"
#include "support/test_world.h"

namespace {

using engine::Color;
using gameplay::RendererMode;
using gameplay::SpriteButton;
using gameplay_test::object;

// Crosses both drawing components with SpriteHovers on and off. "onPressSprite" is set in all four
// cases, so a sprite that stays "up" is down to the flag alone.
TEST(SpriteButtons, PressAndReleaseSetTheColoursAndSwapTheSpriteOnlyWhenAsked) {
    const struct {
        const char* what;
        const char* picture;  // the drawing component on the button
        bool hovers;
        RendererMode mode;
    } cases[] = {
        {"sprite renderer, colour only", "SpriteRenderer", false, RendererMode::SpriteRenderer},
        {"sprite renderer, with sprite", "SpriteRenderer", true, RendererMode::SpriteRenderer},
        {"image, colour only", "Image", false, RendererMode::Image},
        {"image, with sprite", "Image", true, RendererMode::Image},
    };
    // The release colour is deliberately not white, so it can't pass for the default tint.
    const Color pressed{0.5f, 0.5f, 0.5f, 1}, released{1, 0.9f, 0.9f, 1};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world for each case keeps one button's colours and sprites out of the next.
        testing_support::TestWorld w{gameplay_test::registerTypes};
        auto& assets = w.world->system<engine::Assets>();
        // The scene text refers to these sprites by name, so they are registered before it is
        // loaded.
        assets.addSprite({"up", "", {100, 50}, 100});
        assets.addSprite({"down", "", {100, 50}, 100});
        ASSERT_EQ(w.loadText(R"({"objects": [{"name": "Play", "components": [{"type": ")" + std::string(c.picture) +
                             R"(", "sprite": "up"}, {"type": "SpriteButton", "onPress": [0.5, 0.5, 0.5, 1],
                             "onRelease": [1, 0.9, 0.9, 1], "onPressSprite": "down", "SpriteHovers": )" +
                             (c.hovers ? "true" : "false") + "}]}]}"),
                  "");
        w.frames(1);
        engine::GameObject& play = object(*w.world, "Play");
        auto& button = *play.getComponent<SpriteButton>();
        EXPECT_EQ(button._mode, c.mode);
        EXPECT_EQ(button._normalSprite.name(), "up");
        // Reads the picture anew at each call. The image is dereferenced unchecked, which holds
        // because every case puts one of the two components on the button.
        const auto look = [&] {
            if (auto* r = play.getComponent<engine::SpriteRenderer>()) return std::pair{r->color, r->sprite.name()};
            auto* i = play.getComponent<engine::Image>();
            return std::pair{i->color, i->sprite.name()};
        };
        // The handlers are called directly, so this scene needs no camera and no hit on the
        // picture.
        button.onPointerDown(engine::PointerEvent{});
        // With SpriteHovers this expects grey 0.5 and "down"; without it, the same grey but still
        // "up".
        EXPECT_EQ(look(), std::pair(pressed, std::string(c.hovers ? "down" : "up")));
        button.onPointerUp(engine::PointerEvent{});
        EXPECT_EQ(look(), std::pair(released, std::string("up")));
    }
}

// Goes through the simulated pointer instead of the handlers, hence the camera and an image with a
// size around the pressed point. The button's onClick is bound to its own TestClick, so a click
// shows up as a console line.
TEST(SpriteButtons, AClickRaisesOnClickAndTestClickNamesTheObject) {
    testing_support::TestWorld w{gameplay_test::registerTypes};
    ASSERT_EQ(w.loadText(std::string(R"({"objects": [)") + gameplay_test::kCamera + R"(,
        {"name": "Play", "components": [{"type": "Image", "size": [2, 1]}, {"type": "SpriteButton",
            "onClick": [{"target": "Play", "component": "SpriteButton", "method": "TestClick"}]}]}]})"),
              "");
    w.frames(1);
    gameplay_test::pressAt(*w.world, {0, 0, 0});
    w.frames(1);
    EXPECT_EQ(object(*w.world, "Play").getComponent<engine::Image>()->color, (Color{1, 1, 1, 1}))
        << "the default press colour is white";
    // The click is counted only after the release and one more frame.
    gameplay_test::release(*w.world);
    w.frames(1);
    EXPECT_EQ(w.console.count("Play is Showing Click Debug"), 1u);
}

// The object has neither a SpriteRenderer nor an Image, so press and release find no picture to
// change.
TEST(SpriteButtons, AButtonWithNothingToTintStillClicksQuietly) {
    testing_support::TestWorld w{gameplay_test::registerTypes};
    ASSERT_EQ(w.loadText(R"({"objects": [{"name": "Bare", "components": [{"type": "SpriteButton",
        "onClick": [{"target": "Bare", "component": "SpriteButton", "method": "TestClick"}]}]}]})"),
              "");
    w.frames(1);
    auto& button = *object(*w.world, "Bare").getComponent<SpriteButton>();
    button.onPointerDown(engine::PointerEvent{});
    button.onPointerUp(engine::PointerEvent{});
    button.onPointerClick(engine::PointerEvent{});
    // Exactly one line means press and release logged nothing; the assertion also guards the index
    // below.
    ASSERT_EQ(w.console.lines().size(), 1u);
    EXPECT_EQ(w.console.lines()[0].text, "Bare is Showing Click Debug");
}

}  // namespace
