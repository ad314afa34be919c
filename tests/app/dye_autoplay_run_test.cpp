// The executable plays the dye levels by itself, for seeds that reach both variants of each, and
// saves the progress and reports the progression a player's win would.

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontend/run_support.h"
#include "support/test_world.h"

namespace {

struct DyeRun {
    int level;
    const char* seed;
    const char* variant;  // the shared generator's pick for that seed
    const char* environment;
};

class DyeAutoplayRun : public ::testing::TestWithParam<DyeRun> {};

TEST_P(DyeAutoplayRun, IsWonSavedAndReported) {
    const DyeRun& r = GetParam();
    const std::string level = std::to_string(r.level);
    testing_support::TempDir data;
    const auto run =
        frontend_test::runSnipwell({"--headless", "--data-dir", data.path().string(), "--level", level, "--autoplay",
                                    "--until", "level-complete", "--seconds", "900", "--seed", r.seed});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string root = "Levels/Level" + level + "/" + r.variant + "/Tools/";
    for (const char* tool : {"Brush", "Shower", "Dryer"})
        EXPECT_NE(run.output.find("autoplay: taking '" + root + tool + "'"), std::string::npos) << tool << run.output;
    EXPECT_NE(run.output.find("level " + level + ": completed, "), std::string::npos) << run.output;

    std::ifstream prefsFile(data.path() / "prefs.json");
    const auto prefs = nlohmann::json::parse(prefsFile);
    EXPECT_EQ(prefs["levelNumber"], r.level + 1);
    EXPECT_EQ(prefs["unlockedLevels"], r.level + 1);

    std::ifstream events(data.path() / "events.jsonl");
    std::vector<std::string> progression;
    for (std::string line; std::getline(events, line);) {
        const auto e = nlohmann::json::parse(line);
        if (e["event"] != "NewProgressionEvent") continue;
        const auto& p = e["parameters"];
        EXPECT_EQ(p["environment"], r.environment);
        EXPECT_EQ(p["stage"], "Dyeing");
        progression.push_back(p["progressionType"].get<std::string>());
    }
    EXPECT_EQ(progression, (std::vector<std::string>{"Started", "Completed"}));
}

INSTANTIATE_TEST_SUITE_P(Seeds, DyeAutoplayRun,
                         ::testing::Values(DyeRun{2, "1", "LongHair", "Female"}, DyeRun{2, "2", "LongHair", "Female"},
                                           DyeRun{2, "3", "Bob", "Female"}, DyeRun{2, "4", "Bob", "Female"},
                                           DyeRun{4, "1", "Quiff", "Male"}, DyeRun{4, "2", "Quiff", "Male"},
                                           DyeRun{4, "3", "Spiky", "Male"}, DyeRun{4, "4", "Spiky", "Male"}),
                         [](const auto& v) { return "Level" + std::to_string(v.param.level) + "Seed" + v.param.seed; });

}  // namespace
