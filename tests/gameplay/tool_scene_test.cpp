// A small level from a scene file, driven by scripted input: the comb is dragged over the hair,
// the hair's trigger relay fires its bound event, and the released comb glides home.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/input/input_script.h"
#include "engine/input/script_driver.h"
#include "gameplay/gameplay_test_support.h"
#include "support/test_world.h"

namespace {

using gameplay_test::object;

// Plays a scripted pointer drag against a level loaded from JSON and checks the same world at
// three moments: mid-drag, once the script has finished, and after the glide home. The scene must
// load before the script is handed to ScriptDriver, and each check relies on the time already run.
// Both data files come through readData(), which returns an empty string, not an error, when a
// file cannot be opened.
std::string readData(const std::string& name) {
    std::ifstream in(std::string(SNIPWELL_TEST_DATA_DIR) + "/gameplay/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ToolScene, ADraggedCombOverTheHairFiresTheHairsTriggerAndGlidesHome) {
    testing_support::TestWorld w{gameplay_test::registerTypes};
    ASSERT_EQ(w.loadText(readData("drag_over_zone.json"), "drag_over_zone.json"), "");
    auto script = engine::parseInputScript(readData("drag_over_zone.jsonl"), "drag_over_zone.jsonl");
    ASSERT_TRUE(script.ok()) << script.error;
    w.world->system<engine::ScriptDriver>().play(std::move(script.script));

    engine::GameObject& comb = object(*w.world, "Level/Tools/Comb");
    engine::GameObject& combed = object(*w.world, "Level/Combed");
    w.runFor(0.3);
    EXPECT_FALSE(combed.activeSelf());
    // Home is x = -4, so passing -3 means more than one unit of travel to the right.
    EXPECT_GT(comb.transform().position().x, -3.0f) << "the comb follows the pointer";

    w.runFor(0.5);
    EXPECT_TRUE(w.world->system<engine::ScriptDriver>().finished());
    EXPECT_TRUE(combed.activeSelf());
    EXPECT_TRUE(object(*w.world, "Canvas/Pictures/Comb").activeInHierarchy());
    EXPECT_TRUE(object(*w.world, "Canvas/Panel").activeSelf());

    w.runFor(2.0);
    const engine::Vec3 home = comb.transform().position();
    EXPECT_NEAR(home.x, -4.0f, 0.01f);
    EXPECT_NEAR(home.y, -2.0f, 0.01f);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(w.console.lines().empty()) << w.console.lines().front().text;
}

}  // namespace
