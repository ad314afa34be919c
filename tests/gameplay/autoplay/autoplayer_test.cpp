// The built-in player, on a small level of its own: two tools in turn, each with a tip that
// counts the dots it touches and retires its tool when all are done.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/pointer_input.h"
#include "engine/physics/box_collider_2d.h"
#include "gameplay/autoplay/autoplayer.h"
#include "gameplay/register_gameplay_types.h"
#include "gameplay/tools/tool_tip.h"
#include "gameplay/tools/ui_drag_object.h"
#include "support/test_world.h"

namespace {

// Counts objects tagged `tag` that its trigger touches, re-tagging them "Done"; after `total`
// it retires its tool and enables `next`'s drag, as an activity would.
class DotTip : public engine::Component, public gameplay::ToolTip {
public:
    static void bind(engine::TypeBuilder<DotTip>& t) {
        t.base<gameplay::ToolTip>();
        t.field("tag", &DotTip::tag);
        t.field("total", &DotTip::total);
        t.field("next", &DotTip::next);
    }
    // The tag is read at each call, so the answer follows the scene's field: "Dot" for the Sponge,
    // which leaves the default, and "BlueDot" for the Brush.
    std::vector<std::string> targetTags() const override { return {tag}; }
    std::string tag = "Dot";
    // Has to equal the number of dots carrying `tag`: with fewer dots the tool is never retired.
    // Left at 0, the very first touch would already retire it.
    int total = 0;
    // Empty for the Brush, the last tool, so its end hands over to nobody.
    engine::ObjectRef next;
    int touched = 0;

protected:
    void onTriggerEnter2D(engine::Collider2D& other) override {
        engine::GameObject& o = other.gameObject();
        // Together with the re-tagging below, this makes a dot count once: a second entry finds
        // "Done" and returns. Dots of the other tool's colour fall out here too.
        if (o.tag() != tag) return;
        o.setTag("Done");
        // With a total of 40, the 39th touch still returns (39 < 40) and the 40th goes on to
        // retire the tool.
        if (++touched < total) return;
        // The drag sits on the tool and this component on its child, so the tip has to be a direct
        // child of the tool.
        gameObject().parent()->getComponent<gameplay::UIDragObject>()->destroy();
        if (engine::GameObject* n = next.get()) n->addComponent<gameplay::UIDragObject>();
    }
};

// The Sponge lists its components again to add UIDragObject, while the Brush keeps the template's
// list and so starts without a drag. It can be taken only after the Sponge's tip adds one, which
// fixes the order of the tools. The counts 40 and 12 match the totals of the two tips.
constexpr const char* kLevel = R"({
  "templates": {
    "Dot": {"name": "Dot", "tag": "Dot", "components": [
      {"type": "Image", "size": [0.1, 0.1], "raycastTarget": false},
      {"type": "BoxCollider2D", "size": [0.1, 0.1], "isTrigger": true}]},
    "Tool": {"name": "Tool", "components": [
      {"type": "Image", "size": [0.8, 0.8]},
      {"type": "BoxCollider2D", "size": [0.8, 0.8]},
      {"type": "Rigidbody2D", "bodyType": "Kinematic"},
      {"type": "ToolController"}]}
  },
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Face", "children": [
      {"template": "Dot", "repeat": {"count": 40, "name": "Red_{i}", "grid": {"origin": [-3, -1], "step": [0.3, 0.4], "columns": 10}}},
      {"template": "Dot", "repeat": {"count": 12, "name": "Blue_{i}", "grid": {"origin": [-2, 2], "step": [0.5, 0.5], "columns": 6}},
       "tag": "BlueDot"}]},
    {"template": "Tool", "name": "Sponge", "position": [6, 2],
     "components": [{"type": "Image", "size": [0.8, 0.8]}, {"type": "BoxCollider2D", "size": [0.8, 0.8]},
                    {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "ToolController"}, {"type": "UIDragObject"}],
     "children": [{"name": "Tip", "position": [0, -0.5], "components": [
        {"type": "BoxCollider2D", "size": [0.3, 0.2], "isTrigger": true},
        {"type": "DotTip", "total": 40, "next": "Brush"}]}]},
    {"template": "Tool", "name": "Brush", "position": [6, -2],
     "children": [{"name": "Tip", "position": [0.3, 0.3], "components": [
        {"type": "BoxCollider2D", "size": [0.1, 0.1], "isTrigger": true},
        {"type": "DotTip", "tag": "BlueDot", "total": 12}]}]}
  ]})";

// The small level, loaded, with the player started.
class Autoplay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(w.loadText(kLevel), "");
        player.start();
    }
    testing_support::TestWorld w{[](engine::TypeRegistry& r) {
        gameplay::registerGameplayTypes(r);
        r.add<DotTip>("DotTip");
    }};
    // Declared after `w` because members are initialised in order of declaration and this
    // reference is taken from the world inside it.
    gameplay::Autoplayer& player = w.world->system<gameplay::Autoplayer>();
};

TEST_F(Autoplay, PlaysEachToolInTurnThroughThePointerAlone) {
    auto remaining = [&](const char* tag) {
        int n = 0;
        // Touched dots stay children of Face and only change their tag, so the count falls by one
        // for each dot done. compareTag's answer adds 0 or 1.
        for (const auto& c : w.world->findByPath("Face")->children()) n += c->compareTag(tag);
        return n;
    };
    ASSERT_EQ(remaining("Dot"), 40);
    // The bound of 7200 frames turns a player that gets stuck into failed expectations below
    // instead of an endless loop.
    for (int frame = 0; frame < 60 * 120 && (remaining("Dot") + remaining("BlueDot")) > 0; ++frame) w.frames(1);
    EXPECT_EQ(remaining("Dot"), 0);
    EXPECT_EQ(remaining("BlueDot"), 0);
    EXPECT_EQ(player.presses(), 2u);  // one press per tool: no fumbling
    EXPECT_LT(w.world->time().unscaledTime, 60.0);
    EXPECT_TRUE(w.console.has("autoplay: taking 'Sponge'"));
    EXPECT_TRUE(w.console.has("autoplay: taking 'Brush'"));
}

TEST_F(Autoplay, WaitsWhileTheGameIsPausedAndWhenNoToolIsLeft) {
    // The Sponge can be dragged at this point, so only the stopped time scale keeps the player
    // from pressing.
    w.world->setTimeScale(0.0f);
    w.runFor(2.0);
    EXPECT_EQ(player.presses(), 0u);
    EXPECT_FALSE(w.world->system<engine::PointerInput>().isPointerDown());
    w.world->setTimeScale(1.0f);
    // Taking the drag away by hand goes round the tip, which would have given the Brush its own.
    // Now neither tool has one.
    w.world->findByPath("Sponge")->getComponent<gameplay::UIDragObject>()->destroy();
    w.runFor(2.0);
    EXPECT_EQ(player.presses(), 0u);  // nothing draggable: it presses nothing
}

}  // namespace
