#pragma once
// What a level won by the executable's built-in player must leave behind: each of the variant's
// tools taken, the level completed, the next level saved and unlocked, and one progression
// started and one completed under the level's customer and stage.

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontend/run_support.h"
#include "support/test_world.h"

namespace app_test {

struct LevelWin {
    int level;
    const char* seed;
    const char* variant;  // the shared generator's pick for the seed
    std::vector<const char*> tools;
    const char* environment;  // the level's customer
    const char* stage;
    int seconds = 900;  // of game time: the run fails if the level is not won by then
};

inline void expectLevelWonSavedAndReported(const LevelWin& r) {
    const std::string level = std::to_string(r.level);
    testing_support::TempDir data;
    const auto run = frontend_test::runSnipwell({"--headless", "--data-dir", data.path().string(), "--level", level,
                                                 "--autoplay", "--until", "level-complete", "--seconds",
                                                 std::to_string(r.seconds), "--seed", r.seed});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string root = "Levels/Level" + level + "/" + r.variant + "/Tools/";
    for (const char* tool : r.tools)
        EXPECT_NE(run.output.find("autoplay: taking '" + root + tool + "'"), std::string::npos) << tool << "\n"
                                                                                                << run.output;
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
        EXPECT_EQ(p["stage"], r.stage);
        progression.push_back(p["progressionType"].get<std::string>());
    }
    EXPECT_EQ(progression, (std::vector<std::string>{"Started", "Completed"}));
}

}  // namespace app_test
