// The executable plays the haircut levels by itself, seeds 1 to 4 (both variants of each level),
// and saves the progress and the progression events a player's win would.

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontend/run_support.h"
#include "support/test_world.h"

namespace {

struct HaircutCase {
    int level;
    const char* seed;
    const char* variant;      // the shared generator's pick for this seed
    const char* environment;  // the level's customer
};

class HaircutRun : public ::testing::TestWithParam<HaircutCase> {};

TEST_P(HaircutRun, IsWonAndSaved) {
    const HaircutCase& r = GetParam();
    testing_support::TempDir data;
    const auto run = frontend_test::runSnipwell({"--headless", "--data-dir", data.path().string(), "--level",
                                                 std::to_string(r.level), "--autoplay", "--until", "level-complete",
                                                 "--seconds", "900", "--seed", r.seed});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string variant = "Levels/Level" + std::to_string(r.level) + "/" + r.variant;
    for (const char* tool : {"WaterSprayBottle", "Comb", "Scissors", "HairDryer"})
        EXPECT_NE(run.output.find("autoplay: taking '" + variant + "/Tools/" + tool + "'"), std::string::npos)
            << tool << "\n"
            << run.output;
    EXPECT_NE(run.output.find("level " + std::to_string(r.level) + ": completed, "), std::string::npos) << run.output;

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
        EXPECT_EQ(p["stage"], "Cutting");
        progression.push_back(p["progressionType"].get<std::string>());
    }
    EXPECT_EQ(progression, (std::vector<std::string>{"Started", "Completed"}));
}

INSTANTIATE_TEST_SUITE_P(Seeds, HaircutRun,
                         ::testing::Values(HaircutCase{1, "1", "LongStraight", "Female"},
                                           HaircutCase{1, "2", "LongStraight", "Female"},
                                           HaircutCase{1, "3", "Curly", "Female"},
                                           HaircutCase{1, "4", "Curly", "Female"}, HaircutCase{3, "1", "Mop", "Male"},
                                           HaircutCase{3, "2", "Mop", "Male"}, HaircutCase{3, "3", "Quiff", "Male"},
                                           HaircutCase{3, "4", "Quiff", "Male"}),
                         [](const auto& v) { return "Level" + std::to_string(v.param.level) + "Seed" + v.param.seed; });

}  // namespace
