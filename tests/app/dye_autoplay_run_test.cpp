// The executable plays the dye levels by itself, for seeds that reach both variants of each, and
// saves the progress and reports the progression a player's win would.

#include <string>

#include <gtest/gtest.h>

#include "app/level_win_check.h"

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
    // Within a minute of play, as the haircut and shave levels are.
    app_test::expectLevelWonSavedAndReported(
        {r.level, r.seed, r.variant, {"Brush", "Shower", "Dryer"}, r.environment, "Dyeing", 60});
}

INSTANTIATE_TEST_SUITE_P(Seeds, DyeAutoplayRun,
                         ::testing::Values(DyeRun{2, "1", "LongHair", "Female"}, DyeRun{2, "2", "LongHair", "Female"},
                                           DyeRun{2, "3", "Bob", "Female"}, DyeRun{2, "4", "Bob", "Female"},
                                           DyeRun{4, "1", "Quiff", "Male"}, DyeRun{4, "2", "Quiff", "Male"},
                                           DyeRun{4, "3", "Spiky", "Male"}, DyeRun{4, "4", "Spiky", "Male"}),
                         [](const auto& v) { return "Level" + std::to_string(v.param.level) + "Seed" + v.param.seed; });

}  // namespace
