// The executable plays the haircut levels by itself, seeds 1 to 4 (both variants of each level),
// and saves the progress and the progression events a player's win would.

#include <string>

#include <gtest/gtest.h>

#include "app/level_win_check.h"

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
    app_test::expectLevelWonSavedAndReported(
        {r.level, r.seed, r.variant, {"WaterSprayBottle", "Comb", "Scissors", "HairDryer"}, r.environment, "Cutting"});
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
