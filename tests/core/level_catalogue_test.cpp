// What the progression events report for each level number, including numbers outside 1 to 5.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/level_catalogue.h"

namespace {

TEST(LevelCatalogue, EveryLevelNumberMapsToACustomerEnvironmentAndStage) {
    const struct {
        int level;
        int customer;
        const char* environment;
        // Levels 1 to 5 have rows of their own, and the numbers outside that range get the same
        // answer as level 5. The value 6 does occur in play, as it is the number stored once level
        // 5 is won. INT_MIN covers the lowest possible input.
        const char* stage;
    } cases[] = {
        {1, snipwell::kGirl, "Female", "Cutting"},    {2, snipwell::kGirl, "Female", "Dyeing"},
        {3, snipwell::kBoy, "Male", "Cutting"},       {4, snipwell::kBoy, "Male", "Dyeing"},
        {5, snipwell::kBoy, "Male", "Shaving"},       {6, snipwell::kBoy, "Male", "Shaving"},
        {0, snipwell::kBoy, "Male", "Shaving"},       {-3, snipwell::kBoy, "Male", "Shaving"},
        {INT_MIN, snipwell::kBoy, "Male", "Shaving"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const snipwell::LevelInfo info = snipwell::levelInfo(c.level);
        EXPECT_EQ(info.customer, c.customer);
        EXPECT_EQ(info.environment, c.environment);
        EXPECT_EQ(info.stage, c.stage);
    }
}

}  // namespace
