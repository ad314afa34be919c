// Which object a press lands on: the topmost object that catches the pointer.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/input/pointer_input.h"
#include "support/test_world.h"

namespace {

using engine::Vec2;

// One small scene, one point pressed in it and the object expected to catch it. The name also
// becomes part of the test's name.
struct RoutingCase {
    const char* name;
    const char* objects;  // the scene's "objects"; $img and $box are 2 x 2 at the object
    Vec2 world;           // where the press lands, in world units
    const char* hit;      // path of the object hit; "" for none
};

// Most cases put a plain picture A below a second object and vary one property of that object, so
// a hit on A means the press passed through. Two depend on sizes. B at x = 1.5 is 2 wide and
// covers 0.5 to 2.5, so a press at -0.8 meets only A, which covers -1 to 1. The 0.5 collider
// reaches 0.25 from the centre, so a press at 0.8 misses it although it is inside the tool's
// picture. In UiIsOverSprites the sprite is the later root and still loses to the image.
const RoutingCase kCases[] = {
    {"LaterRootIsOnTop", R"([{"name": "A", "components": [$img]}, {"name": "B", "components": [$img]}])", {0, 0}, "B"},
    {"ChildIsOverParent",
     R"([{"name": "A", "components": [$img], "children": [{"name": "C", "components": [$img]}]}])",
     {0, 0},
     "A/C"},
    {"LaterSiblingIsOverEarlierSiblingsChild",
     R"([{"name": "R", "children": [{"name": "A", "children": [{"name": "A1", "components": [$img]}]},
                                    {"name": "B", "components": [$img]}]}])",
     {0, 0},
     "R/B"},
    {"OutsideTheTopPictureHitsTheOneBelow",
     R"([{"name": "A", "components": [$img]}, {"name": "B", "position": [1.5, 0], "components": [$img]}])",
     {-0.8f, 0},
     "A"},
    {"TouchTargetOffPassesThrough",
     R"([{"name": "A", "components": [$img]},
         {"name": "B", "components": [{"type": "Image", "size": [2, 2], "raycastTarget": false}]}])",
     {0, 0},
     "A"},
    {"DisabledImagePassesThrough",
     R"([{"name": "A", "components": [$img]},
         {"name": "B", "components": [{"type": "Image", "size": [2, 2], "enabled": false}]}])",
     {0, 0},
     "A"},
    {"InactiveObjectPassesThrough",
     R"([{"name": "A", "components": [$img]}, {"name": "B", "active": false, "components": [$img]}])",
     {0, 0},
     "A"},
    {"ToolWithEnabledColliderIsHit",
     R"([{"name": "A", "components": [$img]}, {"name": "Tool", "components": [$img, $box]}])",
     {0, 0},
     "Tool"},
    {"DisabledColliderIsNotATarget",
     R"([{"name": "A", "components": [$img]},
         {"name": "Tool", "components": [$img, {"type": "BoxCollider2D", "size": [2, 2], "enabled": false}]}])",
     {0, 0},
     "A"},
    {"ColliderIsTheGrabShape",
     R"([{"name": "A", "components": [$img]},
         {"name": "Tool", "components": [$img, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]}])",
     {0.8f, 0.8f},
     "A"},
    {"ColliderWithTouchTargetOffPassesThrough",
     R"([{"name": "A", "components": [$img]},
         {"name": "Tool", "components": [{"type": "Image", "size": [2, 2], "raycastTarget": false}, $box]}])",
     {0, 0},
     "A"},
    {"ColliderWithoutPictureDoesNotStealFromItsTool",
     R"([{"name": "Tool", "components": [$img, $box],
          "children": [{"name": "Tip", "components": [{"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true}]}]}])",
     {0, 0},
     "Tool"},
    {"ButtonWithoutColliderIsATarget",
     R"([{"name": "A", "components": [$img, $box]}, {"name": "Button", "components": [$img, {"type": "Button"}]}])",
     {0, 0},
     "Button"},
    {"NonInteractableButtonStillBlocks",
     R"([{"name": "A", "components": [$img]},
         {"name": "Button", "components": [$img, {"type": "Button", "interactable": false}]}])",
     {0, 0},
     "Button"},
    {"PlainTextLetsThePointerThrough",
     R"([{"name": "A", "components": [$img]}, {"name": "Label", "components": [{"type": "Text", "text": "Play"}]}])",
     {0, 0},
     "A"},
    {"LinkTextIsATarget",
     R"([{"name": "A", "components": [$img]}, {"name": "Terms", "components": [{"type": "LinkText", "text": "Terms"}]}])",
     {0, 0},
     "Terms"},
    {"UiIsOverSprites",
     R"([{"name": "A", "components": [$img]}, {"name": "S", "components": [{"type": "SpriteRenderer"}, $box]}])",
     {0, 0},
     "A"},
    {"HigherSortingOrderSpriteIsOnTop",
     R"([{"name": "S1", "components": [{"type": "SpriteRenderer", "sortingOrder": 2}, $box]},
         {"name": "S2", "components": [{"type": "SpriteRenderer", "sortingOrder": 1}, $box]}])",
     {0, 0},
     "S1"},
    {"EqualSortingOrderLaterSpriteIsOnTop",
     R"([{"name": "S1", "components": [{"type": "SpriteRenderer"}, $box]},
         {"name": "S2", "components": [{"type": "SpriteRenderer"}, $box]}])",
     {0, 0},
     "S2"},
    {"SpriteWithoutColliderIsScenery",
     R"([{"name": "S1", "components": [{"type": "SpriteRenderer"}, $box]},
         {"name": "S2", "components": [{"type": "SpriteRenderer"}]}])",
     {0, 0},
     "S1"},
    {"NothingThere", R"([{"name": "A", "components": [$img]}])", {3, 3}, ""},
};

// Replaces the short names in a scene with the full component text, one name after the other,
// wherever they occur.
std::string expand(std::string text) {
    const std::pair<std::string, std::string> macros[] = {{"$img", R"({"type": "Image", "size": [2, 2]})"},
                                                          {"$box", R"({"type": "BoxCollider2D", "size": [2, 2]})"}};
    // The search goes on from the place where the value was just put in. It ends because neither
    // value contains its own name; a value that did would be expanded for ever.
    for (const auto& [name, value] : macros)
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at))
            text.replace(at, name.size(), value);
    return text;
}

class PointerRouting : public ::testing::TestWithParam<RoutingCase> {};

// The hit test is asked directly, with no press queued and no frame run, so the answer depends on
// the scene just as it was loaded.
TEST_P(PointerRouting, PressLandsOnTheTopmostTarget) {
    const RoutingCase& c = GetParam();
    testing_support::TestWorld w;
    ASSERT_EQ(w.loadText(R"({"objects": )" + expand(c.objects) + "}"), "");
    auto& pointer = w.world->system<engine::PointerInput>();
    // The point is turned into pixels first, because hitTest takes screen positions while the
    // table is written in world units.
    engine::GameObject* hit = pointer.hitTest(pointer.worldToScreen({c.world.x, c.world.y, 0}));
    // A null hit becomes an empty string, so a case that expects nothing is compared in the same
    // way as the others.
    EXPECT_EQ(hit ? hit->path() : "", c.hit);
}

// The case names become test names, which GoogleTest requires to be unique and made of letters,
// digits or underscores. A new case therefore needs a name without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, PointerRouting, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The camera stands at x = 20 and not at the origin, so a conversion that ignored its position
// would find Origin at the first pixel instead of Here.
TEST(PointerRoutingCamera, PixelsMapThroughTheMainCamera) {
    testing_support::TestWorld w;
    ASSERT_EQ(w.loadText(R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "position": [20, 0, -10], "components": [{"type": "Camera"}]},
        {"name": "Origin", "components": [{"type": "Image"}]},
        {"name": "Here", "position": [20, 0], "components": [{"type": "Image"}]}]})"),
              "");
    auto& pointer = w.world->system<engine::PointerInput>();
    EXPECT_EQ(pointer.hitTest({960, 540}), w.world->findByPath("Here"));
    // Origin is 20 units to the left of the camera and is found 2000 pixels to the left, which
    // makes 100 pixels a unit. The pixel x is -1040, so a negative position is converted like any
    // other.
    EXPECT_EQ(pointer.hitTest({960 - 2000, 540}), w.world->findByPath("Origin"));
}

}  // namespace
