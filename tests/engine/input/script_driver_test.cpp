// Replaying input scripts into a scene: timing, clicks and drags by object path, paths that name
// nothing, and identical results on every replay.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/app_focus.h"
#include "engine/input/pointer_input.h"
#include "engine/input/pointer_log.h"
#include "engine/input/script_driver.h"
#include "support/test_world.h"

namespace {

using input_test::PointerLog;
using Journal = std::vector<std::string>;

// The razor's collider sits 0.25 above its object, so a drag that grabs the collider's centre can
// be told from one that grabs the object's position. Cover starts 6 units to the right of Resume
// and comes after it under Pause; it has no PointerLog, so a press that lands on it leaves no line
// in the journal.
constexpr const char* kScene = R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "position": [1, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Face", "children": [
        {"name": "Hair", "position": [3, 0], "components": [{"type": "Image", "size": [0.5, 0.5]}, {"type": "PointerLog"}]}]},
    {"name": "Tools", "children": [
        {"name": "Razor", "position": [-3, 0], "components": [{"type": "Image", "size": [1, 1]},
            {"type": "BoxCollider2D", "size": [1, 1], "offset": [0, 0.25]}, {"type": "PointerLog", "follow": true}]}]},
    {"name": "Canvas", "children": [{"name": "Pause", "children": [
        {"name": "Resume", "position": [0, -4], "components": [{"type": "Image", "size": [2, 1]}, {"type": "PointerLog"}]},
        {"name": "Cover", "position": [6, -4], "components": [{"type": "Image", "size": [2, 1]}]}]}]}
]})";

class ScriptDriving : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is static and outlives the world, so lines from an earlier test would
        // otherwise count in this one.
        PointerLog::journal().clear();
        // loadText() gives an empty string on success and the error text otherwise. A fatal
        // failure in SetUp() keeps the test body from running, so the path lookups below can rely
        // on the scene.
        ASSERT_EQ(w.loadText(kScene), "");
    }
    // Parses the text and hands the script to the world's driver; nothing is pressed until frames
    // run. The name given here is the one that console messages quote. A failed ASSERT leaves only
    // this helper, so the calling test would carry on without a script.
    void play(const std::string& text) {
        auto parsed = engine::parseInputScript(text, "test.jsonl");
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        w.world->system<engine::ScriptDriver>().play(std::move(parsed.script));
    }
    engine::GameObject& razor() { return *w.world->findByPath("Tools/Razor"); }
    engine::Vec3 at(const char* path) { return w.world->findByPath(path)->transform().position(); }

    // The registration function goes in at construction because the scene loaded in SetUp()
    // already names the PointerLog type.
    testing_support::TestWorld w{input_test::registerPointerLog};
};

TEST_F(ScriptDriving, ClickPressesOnTheFrameItIsDueAndReleasesOnTheNext) {
    play(R"({"at": 0.5, "click": "Canvas/Pause/Resume"})");
    // At 60 frames a second, 0.5 s is frame 30: 29 frames stay silent, the next presses and the
    // one after releases.
    w.frames(29);
    EXPECT_TRUE(PointerLog::journal().empty());
    w.frames(1);
    EXPECT_EQ(PointerLog::journal(), (Journal{"Resume.down"}));
    w.frames(1);
    EXPECT_EQ(PointerLog::journal(), (Journal{"Resume.down", "Resume.up", "Resume.click"}));
    EXPECT_TRUE(w.world->system<engine::ScriptDriver>().finished());
}

TEST_F(ScriptDriving, DragMovesEvenlyThroughItsPointsThenReleases) {
    // The razor is grabbed by its collider's centre, (-3, 0.25), and taken on to the hair at (3, 0)
    // and the pixel under (3, 3) over one second, at an even speed along the way.
    auto& pointer = w.world->system<engine::PointerInput>();
    // A script gives free points in screen pixels, so the world point is converted first and then
    // written into the JSON as a pair.
    const engine::Vec2 corner = pointer.worldToScreen({3, 3, 0});
    play(R"({"at": 0, "drag": "Tools/Razor", "through": ["Face/Hair", [)" + std::to_string(corner.x) + ", " +
         std::to_string(corner.y) + R"(]], "seconds": 1.0})");
    w.frames(1);
    EXPECT_EQ(PointerLog::journal(), (Journal{"Razor.down"}));
    // The press took frame 1 and the one-second drag takes the next 60, so this is the middle of
    // the way.
    w.frames(30);
    // The first leg is sqrt(36.0625) = 6.005 long and the second 3, so halfway is 4.503 along,
    // still on the first leg: x = -3 + 6 * 4.503 / 6.005 = 1.499. Equal time for each leg would
    // put x at 3 here instead.
    const float first = std::sqrt(6.0f * 6.0f + 0.25f * 0.25f);
    const float halfway = 0.5f * (first + 3.0f);
    EXPECT_NEAR(razor().transform().position().x, -3 + 6 * halfway / first, 1e-3f);
    w.frames(30);
    EXPECT_NEAR(razor().transform().position().x, 3.0f, 1e-4f);
    // The pointer ends at y = 3 and so does the razor's own position: the 0.25 between it and the
    // grabbed collider centre is not kept.
    EXPECT_NEAR(razor().transform().position().y, 3.0f, 1e-4f);
    // Arriving and letting go are separate frames, so the last point is still reached with the
    // pointer down.
    EXPECT_TRUE(pointer.isPointerDown());
    w.frames(1);
    EXPECT_FALSE(pointer.isPointerDown());
    EXPECT_EQ(razor().getComponent<PointerLog>()->drags, 60) << "one move per frame";
    EXPECT_EQ(PointerLog::journal().back(), "Razor.click");
    EXPECT_EQ(PointerLog::journal().size(), 63u) << "down, 60 drags, up, click";
}

TEST_F(ScriptDriving, PathsNamingNothingAreReportedAndSkippedAndTheRunGoesOn) {
    play(R"({"at": 0, "click": "Canvas/Pause/Nope"}
{"at": 0, "drag": "Tools/Razor", "through": ["Face/Gone"], "seconds": 0.1}
{"at": 0.1, "click": "Canvas/Pause/Cover"}
{"at": 0.2, "focus": false}
{"at": 0.3, "click": "Canvas/Pause/Resume"})");
    w.world->findByPath("Canvas/Pause/Cover")->setActive(false);
    w.runFor(1.0);
    EXPECT_TRUE(
        w.console.has("input script 'test.jsonl' line 1: no object at 'Canvas/Pause/Nope' (click); event skipped"));
    EXPECT_TRUE(
        w.console.has("input script 'test.jsonl' line 2: no object at 'Face/Gone' (drag through); event skipped"));
    EXPECT_TRUE(w.console.has(
        "input script 'test.jsonl' line 3: the object at 'Canvas/Pause/Cover' is inactive (click); event skipped"));
    EXPECT_FALSE(w.world->system<engine::AppFocus>().focused());
    // Focus loss reaches the three logs in hierarchy order, and the click due at 0.3 s is still
    // delivered while the app is out of focus.
    EXPECT_EQ(PointerLog::journal(), (Journal{"Hair.focus(false)", "Razor.focus(false)", "Resume.focus(false)",
                                              "Resume.down", "Resume.up", "Resume.click"}));
    EXPECT_EQ(razor().transform().position(), (engine::Vec3{-3, 0, 0})) << "the skipped drag never pressed";
}

TEST_F(ScriptDriving, SaysWhereAPressMeantForAnObjectReallyLands) {
    // Cover now has the same place and size as Resume and, as the later sibling, takes the press.
    w.world->findByPath("Canvas/Pause/Cover")->transform().setPosition({0, -4, 0});
    play(R"({"at": 0, "click": "Canvas/Pause/Resume"})");
    w.frames(2);
    EXPECT_TRUE(
        w.console.has("input script 'test.jsonl' line 1: the click on 'Canvas/Pause/Resume' at (860, 140) "
                      "lands on 'Canvas/Pause/Cover'"));
    EXPECT_TRUE(PointerLog::journal().empty());
}

// Everything a replay can change, hashed: the journal and the exact bits of every position.
size_t replay(const std::string& script) {
    // Both the journal and the world start afresh on each call, so the hash depends on this run
    // alone.
    PointerLog::journal().clear();
    testing_support::TestWorld w(input_test::registerPointerLog);
    // The function returns a value, which rules out ASSERT macros; a failure here is recorded and
    // the run goes on.
    EXPECT_EQ(w.loadText(kScene), "");
    auto parsed = engine::parseInputScript(script, "replay.jsonl");
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    w.world->system<engine::ScriptDriver>().play(std::move(parsed.script));
    // Runs half a second past the script's last event at 2.5 s.
    w.runFor(3.0);
    size_t h = 0;
    // Each step feeds the hash so far back in, so the same lines in another order would normally
    // give another result.
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    // std::hash need only agree with itself within one run of the program, so these values are for
    // comparing here and not for storing as expected results.
    for (const std::string& line : PointerLog::journal()) mix(std::hash<std::string>{}(line));
    for (const char* path : {"Face/Hair", "Tools/Razor", "Canvas/Pause/Resume"}) {
        const engine::Vec3 p = w.world->findByPath(path)->transform().position();
        // Comparing bits catches differences that a tolerance would hide, even 0.0 against -0.0.
        for (float v : {p.x, p.y, p.z}) mix(std::bit_cast<uint32_t>(v));
    }
    // Two runs in which nothing happened would also match, so a replay must have produced a real
    // number of notifications.
    EXPECT_GT(PointerLog::journal().size(), 20u);
    return h;
}

TEST(ScriptReplay, TheSameScriptGivesTheSameResultEveryTime) {
    // Mixes raw pointer events with a drag, a key, a click and focus changes, so that each kind
    // takes part in the comparison. The drag ends at 0.5 + 0.7 = 1.2 s, before the key at 1.5 s.
    const std::string script = R"(# recorded on the reference screen
{"at": 0.1, "press": [560, 565]}
{"at": 0.2, "move": [700, 600]}
{"at": 0.25, "move": [812.5, 633.3]}
{"at": 0.4, "release": true}
{"at": 0.5, "drag": "Tools/Razor", "through": ["Face/Hair", [1500, 300]], "seconds": 0.7}
{"at": 1.5, "key": "back"}
{"at": 1.6, "click": "Canvas/Pause/Resume"}
{"at": 2.0, "focus": false}
{"at": 2.5, "focus": true})";
    const size_t first = replay(script);
    EXPECT_EQ(replay(script), first);
}

}  // namespace
