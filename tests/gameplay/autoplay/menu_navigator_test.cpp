// The built-in player's way through menus, on a screen of its own: level buttons, a back button,
// one level button hidden under a panel and one not interactable.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/pointer_input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/reflect/type_builder.h"
#include "gameplay/autoplay/menu_navigator.h"
#include "gameplay/register_gameplay_types.h"
#include "support/test_world.h"

namespace {

// Records its calls and says where they lead: Go(n) into level n, Pick(c) to customer c, Back().
class RouteProbe : public engine::Component, public gameplay::RouteSource {
public:
    static void bind(engine::TypeBuilder<RouteProbe>& t) {
        t.base<gameplay::RouteSource>();
        // These names have to match both the onClick entries in kScreen and the strings compared
        // in routeOf.
        t.method("Go", &RouteProbe::Go);
        t.method("Pick", &RouteProbe::Pick);
        t.method("Back", &RouteProbe::Back);
        t.method("Sound", &RouteProbe::Sound);
    }
    void Go(int n) { calls.push_back("Go " + std::to_string(n)); }
    void Pick(int c) { calls.push_back("Pick " + std::to_string(c)); }
    void Back() { calls.push_back("Back"); }
    void Sound() { calls.push_back("Sound"); }
    std::optional<gameplay::ButtonRoute> routeOf(std::string_view method, const engine::Arg& arg) const override {
        // Back and Sound carry no argument, and std::get on a variant that holds no int would
        // throw, so 0 stands in for them.
        const int n = std::holds_alternative<int>(arg) ? std::get<int>(arg) : 0;
        if (method == "Go") return gameplay::ButtonRoute{gameplay::RouteKind::Level, n};
        if (method == "Pick") return gameplay::ButtonRoute{gameplay::RouteKind::Customer, n};
        if (method == "Back") return gameplay::ButtonRoute{gameplay::RouteKind::Back};
        // Sound ends here: a button that works but leads nowhere. None of the goals below may make
        // the navigator press it.
        return std::nullopt;
    }
    std::vector<std::string> calls;
};

// The cover reaches 0.75 to each side of the origin, so it hides the whole of Level3, which
// reaches 0.5, and leaves Level2 clear, whose edge is at -1.5. Level4 stands in the open, so that
// not being interactable is the only thing that rules it out.
constexpr const char* kScreen = R"({
  "templates": {"Button": {"name": "B", "components": [{"type": "Image", "size": [1, 1]}, {"type": "Button"}]}},
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5.4}]},
    {"name": "Screen", "components": [{"type": "RouteProbe"}]},
    {"template": "Button", "name": "Sound", "position": [-6, 3],
     "fields": {"Button": {"onClick": [{"target": "Screen", "component": "RouteProbe", "method": "Sound"}]}}},
    {"template": "Button", "name": "Level1", "position": [-4, 0],
     "fields": {"Button": {"onClick": [{"target": "Screen", "component": "RouteProbe", "method": "Go", "arg": 1}]}}},
    {"template": "Button", "name": "Level2", "position": [-2, 0],
     "fields": {"Button": {"onClick": [{"target": "Screen", "component": "RouteProbe", "method": "Go", "arg": 2}]}}},
    {"template": "Button", "name": "Level3", "position": [0, 0],
     "fields": {"Button": {"onClick": [{"target": "Screen", "component": "RouteProbe", "method": "Go", "arg": 3}]}}},
    {"template": "Button", "name": "Level4", "position": [2, 0],
     "fields": {"Button": {"interactable": false,
                           "onClick": [{"target": "Screen", "component": "RouteProbe", "method": "Go", "arg": 4}]}}},
    {"template": "Button", "name": "Boy", "position": [4, 0],
     "fields": {"Button": {"onClick": [{"target": "Screen", "component": "RouteProbe", "method": "Pick", "arg": 1}]}}},
    {"template": "Button", "name": "Back", "position": [-6, -3],
     "fields": {"Button": {"onClick": [{"target": "Screen", "component": "RouteProbe", "method": "Back"}]}}},
    {"name": "Cover", "position": [0, 0], "components": [{"type": "Image", "size": [1.5, 1.5]}]}
  ]
})";

struct Screen {
    // The load is checked with EXPECT because a fatal ASSERT returns from its function, which a
    // constructor does not allow.
    Screen() {
        EXPECT_EQ(w.loadText(kScreen), "");
        w.frames(1);
    }
    // Returns a copy of everything recorded since the screen was built, not just since this start,
    // so a clean answer needs a new Screen for each goal.
    std::vector<std::string> pressesFor(int goal, double seconds = 3.0) {
        w.world->system<gameplay::MenuNavigator>().start(goal);
        w.runFor(seconds);
        return w.world->findByPath("Screen")->getComponent<RouteProbe>()->calls;
    }
    testing_support::TestWorld w{[](engine::TypeRegistry& r) {
        gameplay::registerGameplayTypes(r);
        r.add<RouteProbe>("RouteProbe");
    }};
};

using Strings = std::vector<std::string>;

// The cases walk down the order of choice: the goal's own level button, then a customer, then
// Back. Goals 3 and 4 both end at "Pick 1", since one button is covered and the other is not
// interactable, while goal 9 has neither a level nor a customer here.
TEST(MenuNavigator, PressesWhatLeadsNearestToTheGoal) {
    const struct {
        int goal;
        Strings calls;
        const char* why;
    } cases[] = {
        {1, {"Go 1"}, "the goal's own button, never another level's"},
        {3, {"Pick 1"}, "level 3 is under the cover: the boy (level 3's customer) next"},
        {4, {"Pick 1"}, "level 4 is not interactable"},
        {2, {"Go 2"}, "the goal again"},
        {9, {"Back"}, "no level 9 and no customer for it: back"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A new screen for each case, so presses made for one goal never show up in the calls of
        // the next.
        Screen s;
        // Once pressed the probe's screen stays, so the same button is pressed again after a pause.
        const Strings calls = s.pressesFor(c.goal, 1.2);
        // Has to be fatal: with no calls at all, begin() + 1 on the next line would run past the
        // end of the vector.
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(Strings(calls.begin(), calls.begin() + 1), c.calls);
        // How many presses fit into the 1.2 seconds is left open; what counts is that each repeat
        // is the same call as the first.
        for (const auto& call : calls) EXPECT_EQ(call, c.calls[0]);
    }
}

TEST(MenuNavigator, WaitsForAButtonToStandStillAndForTheFingerToBeFree) {
    Screen s;
    engine::GameObject& level = *s.w.world->findByPath("Level1");
    auto& pointer = s.w.world->system<engine::PointerInput>();
    // The pointer goes down before the navigator starts and stays down until the release below, so
    // the whole two seconds run with the finger taken.
    pointer.press({60, 60});  // someone else's finger, on nothing
    s.w.world->system<gameplay::MenuNavigator>().start(1);
    s.w.runFor(2.0);
    EXPECT_TRUE(s.w.world->findByPath("Screen")->getComponent<RouteProbe>()->calls.empty()) << "finger held";
    pointer.release();
    // A panel sliding in: the button moves every frame, so it is not pressed yet.
    for (int i = 0; i < 60; ++i) {
        // Moved before each frame, so every frame finds the button in a new place, from x = -4 to
        // -3.41 in steps of 0.01.
        level.transform().setLocalPosition({-4.0f + 0.01f * static_cast<float>(i), 0.0f, 0.0f});
        s.w.frames(1);
    }
    EXPECT_TRUE(s.w.world->findByPath("Screen")->getComponent<RouteProbe>()->calls.empty()) << "still moving";
    // Long enough for one press once the button has come to rest, yet short enough that no repeat
    // follows; the two checks below want exactly one.
    s.w.runFor(0.8);
    EXPECT_EQ(s.w.world->findByPath("Screen")->getComponent<RouteProbe>()->calls, (Strings{"Go 1"}));
    EXPECT_EQ(s.w.world->system<gameplay::MenuNavigator>().presses(), 1u);
}

// What it knows of the screen is learned again as the screen changes between two looks: a button
// shown, a goal changed, a button gone, a button added.
TEST(MenuNavigator, FollowsTheScreenAsItChanges) {
    Screen s;
    auto& navigator = s.w.world->system<gameplay::MenuNavigator>();
    engine::GameObject& level2 = *s.w.world->findByPath("Level2");
    // Hidden before the first look. Unlike goals 3 and 4 in the cases above, goal 2 then falls
    // straight to Back and not to the customer button.
    level2.setActive(false);
    // The goal is set without start(), and the test asks choose() directly, so it sees the
    // decision itself and need not wait for a press.
    navigator.setGoal(2);
    // Gives the path of the chosen button, or an empty string for no choice, so that a missing
    // choice fails as a plain mismatch instead of being dereferenced.
    const auto chosen = [&]() -> std::string {
        const auto choice = navigator.choose();
        return choice ? choice->button->path() : "";
    };
    EXPECT_EQ(chosen(), "Back") << "level 2 is hidden";
    level2.setActive(true);
    EXPECT_EQ(chosen(), "Level2") << "shown";
    navigator.setGoal(1);
    EXPECT_EQ(chosen(), "Level1") << "another goal";
    s.w.world->findByPath("Level1")->destroy();
    // The destroyed button is given a frame before the next look. The other changes, a button
    // shown, a goal set and a button added, are looked at with no frame in between.
    s.w.frames(1);
    EXPECT_EQ(chosen(), "Back") << "gone";
    engine::GameObject& again = s.w.world->createObject("Again");
    // Clear of every other button and of the cover, so nothing but the route decides whether it is
    // chosen.
    again.transform().setLocalPosition({6.0f, 3.0f, 0.0f});
    again.addComponent<engine::Image>()->setSize({1.0f, 1.0f});
    auto* button = again.addComponent<engine::Button>();
    // The goal is still 1, so a button calling Go with 1 leads to it and takes over from Back. The
    // assertion makes sure the call was really attached, since without it the button would have no
    // route.
    ASSERT_TRUE(button->onClick.add(*s.w.world->findByPath("Screen")->getComponent<RouteProbe>(), "Go", 1));
    EXPECT_EQ(chosen(), "Again") << "added";
}

}  // namespace
