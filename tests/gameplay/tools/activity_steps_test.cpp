// The steps an activity controller shares: the drag component and touch-target flag pass from
// the finished tool to the next, the hint moves, the marker is shown through the level signals,
// and each missing piece is one error naming the controller while the rest of the step still runs.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/level_signals.h"
#include "engine/ui/image.h"
#include "gameplay/gameplay_test_support.h"
#include "gameplay/tools/activity_steps.h"
#include "gameplay/tools/ui_drag_object.h"
#include "support/test_world.h"

namespace {

using gameplay::ActivitySteps;
using gameplay::UIDragObject;
using gameplay_test::object;

// Runs the shared activity steps on a small scene in which the Probe on Level plays the
// controller, then reads the result from components, active flags and console lines. The fixture
// builds a new world for each test and empties the console after one frame, so later lines belong
// to the step under test. A new ActivitySteps is made for almost every call, so what passes from
// one step to the next lives in the scene or in LevelSignals.
const char* kScene = R"({"objects": [
    {"name": "Level", "components": [{"type": "Probe"}], "children": [
      {"name": "Comb", "components": [{"type": "Image"}, {"type": "UIDragObject"}]},
      {"name": "Scissors", "components": [{"type": "Image", "raycastTarget": false}]},
      {"name": "Bare"}]},
    {"name": "Marker", "active": false}]})";

class ActivityStepsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The connection is static and not part of the world, so a marker left by another test
        // would spoil the case that expects none.
        snipwell::LevelSignals::disconnect();
        w = std::make_unique<testing_support::TestWorld>(gameplay_test::registerTypes);
        ASSERT_EQ(w->loadText(kScene), "");
        w->frames(1);
        w->console.clear();
    }
    engine::World& world() { return *w->world; }
    engine::GameObject& at(const char* path) { return object(world(), path); }
    ActivitySteps steps() { return ActivitySteps(*at("Level").getComponent<testing_support::Probe>()); }
    // Counts the components instead of testing for one, so that a duplicate drag component shows
    // up as 2.
    int drags(const char* path) { return static_cast<int>(at(path).getComponents<UIDragObject>().size()); }
    // The object must have an Image, as the pointer is not checked: Comb and Scissors qualify,
    // Bare does not.
    bool touchable(const char* path) { return at(path).getComponent<engine::Image>()->raycastTarget; }

    std::unique_ptr<testing_support::TestWorld> w;
};

TEST_F(ActivityStepsTest, PassesTheToolOnFromTheFinishedToTheNext) {
    steps().retireTool(at("Level/Comb"), "Comb");
    steps().enableTool(at("Level/Scissors"), "Scissors");
    // The counts are read one frame later, so the checks hold whether a component is added or
    // removed at once or at the end of the frame.
    w->frames(1);
    EXPECT_EQ(drags("Level/Comb"), 0);
    EXPECT_FALSE(touchable("Level/Comb"));
    // Scissors starts with no drag component and with raycastTarget false, so this check and the
    // next pass only if enableTool changed both.
    EXPECT_EQ(drags("Level/Scissors"), 1);
    EXPECT_TRUE(touchable("Level/Scissors"));

    // Enabling a tool that is already draggable leaves it with one drag component.
    steps().enableTool(at("Level/Scissors"), "Scissors");
    w->frames(1);
    EXPECT_EQ(drags("Level/Scissors"), 1);
    EXPECT_TRUE(w->console.lines().empty());
}

TEST_F(ActivityStepsTest, EachMissingPieceIsOneErrorNamingTheController) {
    struct Case {
        const char* what;
        // A plain function pointer accepts only lambdas without captures, which is why the steps
        // and the world are passed in.
        void (*run)(ActivitySteps&, engine::World&);
        std::string error;
    };
    const Case cases[] = {
        {"empty field", [](ActivitySteps& s, engine::World&) { s.enableTool({}, "Dryer"); },
         "Probe on 'Level': Dryer is not set"},
        {"tool without a picture",
         [](ActivitySteps& s, engine::World& wd) { s.setTouchTarget(wd.findByPath("Level/Bare"), "Bare", true); },
         "Probe on 'Level': Bare 'Level/Bare' has no Image"},
        {"no hint manager", [](ActivitySteps& s, engine::World&) { s.moveHint(3); },
         "Probe on 'Level': no HintCuttingManager is enabled; hint 3 is not shown"},
        {"no level screen", [](ActivitySteps& s, engine::World&) { s.showActivityComplete(); },
         "Probe on 'Level': the level screen's activity-complete marker "
         "(UINController.instance.ActivityComplete) is missing"},
        {"no sound controller", [](ActivitySteps& s, engine::World&) { s.pauseLooper(); },
         "Probe on 'Level': the sound controller's Looper (SoundController.instance.Looper) is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w->console.clear();
        ActivitySteps s = steps();
        c.run(s, world());
        // Must be an ASSERT, since indexing the first line of an empty list below would be
        // undefined.
        ASSERT_EQ(w->console.lines().size(), 1u);
        EXPECT_EQ(w->console.lines()[0].text, c.error);
    }

    // A tool without a picture is still made draggable.
    steps().enableTool(at("Level/Bare"), "Bare");
    w->frames(1);
    EXPECT_EQ(drags("Level/Bare"), 1);
}

TEST_F(ActivityStepsTest, ShowsTheMarkerTheLevelScreenConnected) {
    snipwell::LevelSignals::connect(at("Marker"), {});
    steps().showActivityComplete();
    EXPECT_TRUE(at("Marker").activeSelf());
    EXPECT_TRUE(w->console.lines().empty());
    // Drops the static connection while Marker still exists, before the fixture destroys the
    // world.
    snipwell::LevelSignals::disconnect();
}

}  // namespace
