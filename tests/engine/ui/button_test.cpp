// Buttons raise their click only while they can be used.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/pointer_event.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "support/probe.h"
#include "support/test_world.h"

using testing_support::Probe;

namespace {

// Each row after the first turns off exactly one of the three conditions, so a failing row names
// the condition that a click got past. The rows build their own world, but the probe's journal is
// shared between them and has to be emptied by hand.
TEST(Buttons, ClickRaisesOnClickOnlyWhenInteractableEnabledAndActive) {
    const struct {
        const char* what;
        bool interactable, enabled, active;
        bool clicked;
    } cases[] = {
        {"usable", true, true, true, true},
        {"not interactable", false, true, true, false},
        {"component disabled", true, false, true, false},
        {"object inactive", true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Probe::journal().clear();
        testing_support::TestWorld w{testing_support::registerProbe};
        ASSERT_EQ(w.loadText(R"({"objects": [
            {"name": "Target", "components": [{"type": "Probe", "label": "t"}]},
            {"name": "Play", "components": [{"type": "Image"}, {"type": "Button",
              "onClick": [{"target": "Target", "component": "Probe", "method": "Ping"}]}]}]})"),
                  "");
        engine::GameObject* play = w.world->findByPath("Play");
        auto* button = play->getComponent<engine::Button>();
        ASSERT_NE(button->targetImage(), nullptr);
        button->interactable = c.interactable;
        button->setEnabled(c.enabled);
        play->setActive(c.active);
        // Drops whatever loading and the three switches wrote, so that the comparison below sees
        // only what the click raised. It compares the whole journal, so a click raised twice fails
        // too.
        Probe::journal().clear();
        button->onPointerClick(engine::PointerEvent{});
        EXPECT_EQ(Probe::journal(), c.clicked ? std::vector<std::string>{"t.Ping"} : std::vector<std::string>{});
    }
}

// Bare comes from the scene without an Image, while Later gets its Button first and its Image
// second, both before the first frame.
TEST(Buttons, AButtonWithoutAnImageIsReported) {
    testing_support::TestWorld w;
    ASSERT_EQ(w.loadText(R"({"objects": [{"name": "Menu", "children": [
        {"name": "Bare", "components": [{"type": "Button"}]}]}]})"),
              "");
    // Code may add the Image after the Button within the same frame.
    engine::GameObject& later = w.world->createObject("Later");
    later.addComponent<engine::Button>();
    later.addComponent<engine::Image>();
    w.frames(1);
    EXPECT_TRUE(w.console.has("Button on 'Menu/Bare': the object has no Image, so nothing can click it"));
    // One line in all means that Later, complete by the time the frame ran, was not reported.
    EXPECT_EQ(w.console.lines().size(), 1u);
}

}  // namespace
