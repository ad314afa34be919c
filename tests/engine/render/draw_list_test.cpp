// The draw list: world sprites by sorting order, then the UI in hierarchy order, and nothing that
// is hidden.

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_renderer.h"
#include "support/test_world.h"

namespace {

// One scene serves all the tests here. Its tool sprites cover the sorting orders, and its canvas
// covers nesting and the ways a drawable can be left out.
class DrawList : public ::testing::Test {
protected:
    void SetUp() override {
        auto& assets = w.world->system<engine::Assets>();
        // 200 x 100 pixels at 100 to a unit make a face of 2 x 1 units, and the tool is 0.5 x 0.5.
        // The scene below names both sprites.
        assets.addSprite({"face", "", {200, 100}, 100});
        assets.addSprite({"tool", "", {50, 50}, 100});
        // Mid and AlsoMid give no sorting order and tie at 0. Blank has no sprite and is not
        // drawn, while Canvas has none either but is an Image, which is drawn. Off has a disabled
        // Image and an empty Text, so it adds nothing.
        ASSERT_EQ(w.loadText(R"({"objects": [
            {"name": "Tools", "children": [
                {"name": "Front", "components": [{"type": "SpriteRenderer", "sprite": "tool", "sortingOrder": 5}]},
                {"name": "Back", "components": [{"type": "SpriteRenderer", "sprite": "tool", "sortingOrder": -1}]},
                {"name": "Mid", "components": [{"type": "SpriteRenderer", "sprite": "tool"}]},
                {"name": "AlsoMid", "components": [{"type": "SpriteRenderer", "sprite": "tool"}]},
                {"name": "Blank", "components": [{"type": "SpriteRenderer", "sprite": null}]}]},
            {"name": "Canvas", "components": [{"type": "Image", "color": [0, 0, 0, 0.5]}], "children": [
                {"name": "Face", "position": [1, 0], "components": [{"type": "Image", "sprite": "face",
                    "fillAmount": 0.25, "fillMethod": "Vertical", "fillOrigin": "Top"}],
                 "children": [{"name": "Label", "components": [{"type": "Text", "text": "Hi", "fontSize": 48}]}]},
                {"name": "Hidden", "active": false, "children": [
                    {"name": "Inner", "components": [{"type": "Image"}]}]},
                {"name": "Off", "components": [{"type": "Image", "enabled": false},
                                               {"type": "Text", "text": ""}]},
                {"name": "Top", "components": [{"type": "Image"}]}]}
        ]})"),
                  "");
    }
    // Names the owner of each drawable in drawing order. An object with two visible drawables
    // would be listed twice.
    std::vector<std::string> order() const {
        std::vector<std::string> names;
        for (const engine::DrawItem& d : engine::collectDrawables(*w.world))
            names.push_back(d.source->gameObject().name());
        return names;
    }
    testing_support::TestWorld w;
};

TEST_F(DrawList, SpritesBySortingOrderThenUiInHierarchyOrder) {
    // Sorting orders -1, 0, 0, 5 come first, with the tie kept in hierarchy order. In the UI a
    // parent comes before its children.
    EXPECT_EQ(order(), (std::vector<std::string>{"Back", "Mid", "AlsoMid", "Front", "Canvas", "Face", "Label", "Top"}));
}

TEST_F(DrawList, HidingAnythingTakesItOut) {
    w.world->findByPath("Tools/Mid")->setActive(false);
    // Disabling the Image hides Face alone: its child Label is still drawn, unlike when an object
    // is made inactive.
    w.world->findByPath("Canvas/Face")->getComponent<engine::Image>()->setEnabled(false);
    // Hidden has no drawable of its own, so activating it brings in only Inner, at its place
    // before Top.
    w.world->findByPath("Canvas/Hidden")->setActive(true);
    EXPECT_EQ(order(), (std::vector<std::string>{"Back", "AlsoMid", "Front", "Canvas", "Label", "Inner", "Top"}));
    w.world->findByPath("Canvas")->setActive(false);
    EXPECT_EQ(order(), (std::vector<std::string>{"Back", "AlsoMid", "Front"}));
}

TEST_F(DrawList, ItemsCarryWhatTheFrontEndDraws) {
    w.world->findByPath("Canvas/Face")->transform().setLocalScale({2, 2, 1});
    // The indexes below follow the order tested above: 3 is Front, 4 Canvas, 5 Face and 6 Label.
    // Another drawable in the scene would shift them.
    const std::vector<engine::DrawItem> items = engine::collectDrawables(*w.world);
    const engine::DrawItem& canvas = items[4];
    EXPECT_EQ(canvas.kind, engine::DrawKind::Image);
    EXPECT_FALSE(canvas.sprite);
    EXPECT_FLOAT_EQ(canvas.color.a, 0.5f);

    const engine::DrawItem& face = items[5];
    EXPECT_EQ(face.sprite.name(), "face");
    EXPECT_FLOAT_EQ(face.fillAmount, 0.25f);
    EXPECT_EQ(face.fillMethod, engine::FillMethod::Vertical);
    EXPECT_EQ(face.fillOrigin, engine::FillOrigin::Top);
    // 2 x 1 sprite, scaled 2, centred at x = 1.
    EXPECT_EQ(face.corners[0], (engine::Vec2{-1, -1}));
    // Corner 0 is the bottom left and corner 2 the top right: 4 x 2 units around (1, 0) reach from
    // (-1, -1) to (3, 1).
    EXPECT_EQ(face.corners[2], (engine::Vec2{3, 1}));

    const engine::DrawItem& label = items[6];
    EXPECT_EQ(label.kind, engine::DrawKind::Text);
    EXPECT_EQ(label.text, "Hi");
    EXPECT_FLOAT_EQ(label.fontSize, 48.0f);

    const engine::DrawItem& front = items[3];
    EXPECT_EQ(front.kind, engine::DrawKind::Sprite);
    EXPECT_EQ(front.sortingOrder, 5);
    EXPECT_EQ(front.corners[2], (engine::Vec2{0.25f, 0.25f}));
}

}  // namespace
