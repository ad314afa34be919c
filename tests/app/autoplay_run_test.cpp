// The executable plays level 5 by itself, for every variant, and saves the progress a player's
// win would.

#include <string>

#include <gtest/gtest.h>

#include "app/level_win_check.h"
#include "frontend/run_support.h"
#include "support/test_world.h"

namespace {

struct Variant {
    const char* name;
    const char* seed;  // the shared generator's pick of the level's variants
};

class AutoplayRun : public ::testing::TestWithParam<Variant> {};

TEST_P(AutoplayRun, Level5IsWonAndSaved) {
    app_test::expectLevelWonSavedAndReported(
        {5, GetParam().seed, GetParam().name, {"ShavingMachine"}, "Male", "Shaving"});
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
