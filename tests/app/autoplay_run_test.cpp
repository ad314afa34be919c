// The executable plays level 5 by itself, for every variant, and saves the progress a player's
// win would.

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontend/run_support.h"
#include "support/test_world.h"

namespace {

struct Variant {
    const char* name;
    const char* seed;  // the shared generator's pick of the level's variants
};

class AutoplayRun : public ::testing::TestWithParam<Variant> {};

TEST_P(AutoplayRun, Level5IsWonAndSaved) {
    testing_support::TempDir data;
    const auto run = frontend_test::runSnipwell({"--headless", "--data-dir", data.path().string(), "--level", "5",
                                                 "--autoplay", "--until", "level-complete", "--seconds", "900",
                                                 "--seed", GetParam().seed});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("autoplay: taking 'Levels/Level5/" + std::string(GetParam().name) + "/Tools/ShavingMachine'"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("level 5: completed, "), std::string::npos) << run.output;

    std::ifstream prefsFile(data.path() / "prefs.json");
    const auto prefs = nlohmann::json::parse(prefsFile);
    EXPECT_EQ(prefs["levelNumber"], 6);
    EXPECT_EQ(prefs["unlockedLevels"], 6);

    std::ifstream events(data.path() / "events.jsonl");
    std::vector<std::string> progression;
    for (std::string line; std::getline(events, line);) {
        const auto e = nlohmann::json::parse(line);
        if (e["event"] != "NewProgressionEvent") continue;
        const auto& p = e["parameters"];
        EXPECT_EQ(p["environment"], "Male");
        EXPECT_EQ(p["stage"], "Shaving");
        progression.push_back(p["progressionType"].get<std::string>());
    }
    EXPECT_EQ(progression, (std::vector<std::string>{"Started", "Completed"}));
}

INSTANTIATE_TEST_SUITE_P(Variants, AutoplayRun,
                         ::testing::Values(Variant{"FullBeard", "1"}, Variant{"MoustacheGoatee", "3"}),
                         [](const auto& v) { return std::string(v.param.name); });

TEST(AutoplayRunLimits, RunningOutOfSecondsIsAOneLineFailure) {
    testing_support::TempDir data;
    const auto run = frontend_test::runSnipwell({"--headless", "--data-dir", data.path().string(), "--level", "5",
                                                 "--autoplay", "--until", "level-complete", "--seconds", "2"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("level 5: not finished, "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the level was not completed within --seconds"), std::string::npos) << run.output;
}

}  // namespace
