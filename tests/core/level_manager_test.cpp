// The level catalogue's pick: one variant of the stored level, each with equal chance, from the
// shared random generator; numbers outside the catalogue and levels without variants play on.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/level_manager.h"
#include "core/register_core_types.h"
#include "engine/app/random.h"
#include "engine/core/game_object.h"
#include "support/test_world.h"

namespace {

// Level 1 has three variants, level 2 one, level 3 none, level 4 an empty slot and one variant.
constexpr const char* kCatalogue = R"({"objects": [
    {"name": "Levels", "children": [
        {"name": "L1", "children": [{"name": "A", "active": false}, {"name": "B", "active": false},
                                    {"name": "C", "active": false}]},
        {"name": "L2", "children": [{"name": "D", "active": false}]},
        {"name": "L4", "children": [{"name": "E", "active": false}]}]},
    {"name": "Catalogue", "components": [{"type": "LevelManager", "Levels": [
        {"RandomLevels": ["Levels/L1/A", "Levels/L1/B", "Levels/L1/C"]},
        {"RandomLevels": ["Levels/L2/D"]},
        {"RandomLevels": []},
        {"RandomLevels": [null, "Levels/L4/E"]}]}]}
]})";

// The first three entries stand in the same order as level 1's RandomLevels, because a test below
// uses the generator's number directly as an index into this array.
const char* const kVariants[] = {"Levels/L1/A", "Levels/L1/B", "Levels/L1/C", "Levels/L2/D", "Levels/L4/E"};

class Catalogue : public ::testing::Test {
protected:
    /// Loads the catalogue, runs its first frame and returns the paths of the active variants.
    std::vector<std::string> pick() {
        EXPECT_EQ(w.loadText(kCatalogue), "");
        w.frames(1);
        std::vector<std::string> active;
        // All the variants are looked at, including those of other levels, so a second one
        // switched on by mistake shows up as an extra path.
        for (const char* path : kVariants)
            if (w.world->findByPath(path)->activeSelf()) active.push_back(path);
        return active;
    }
    // Every pick loads the scene again into the same world. The old objects must be gone by then,
    // or a path could lead to a variant from the previous load. The frame lets the destruction
    // take effect.
    void unload() {
        for (const auto& root : w.world->roots()) root->destroy();
        w.frames(1);
    }
    // Valid only between loading a catalogue and unload(); the lookups are dereferenced without a
    // check.
    snipwell::LevelManager& manager() {
        return *w.world->findByPath("Catalogue")->getComponent<snipwell::LevelManager>();
    }
    // Only error lines count, so the same text logged at a lower level does not satisfy a test.
    bool logged(const std::string& part) const {
        for (const auto& line : w.console.lines())
            if (line.level == engine::LogLevel::Error && line.text.find(part) != std::string::npos) return true;
        return false;
    }

    // One world lasts for a whole test. The prefs and the state of the random generator therefore
    // carry over from one load to the next, which the tests below rely on.
    testing_support::TestWorld w{snipwell::registerCoreTypes};
};

TEST_F(Catalogue, EachOfThreeVariantsComesWithEqualChance) {
    // The fixed seed makes the counts the same on every run, so this statistical check cannot fail
    // by chance from time to time.
    w.app->random().seed(20240611);
    w.prefs->setInt("levelNumber", 1);
    constexpr int kLoads = 3000;
    std::array<int, 3> counts{};
    for (int i = 0; i < kLoads; ++i) {
        const auto active = pick();
        ASSERT_EQ(active.size(), 1u) << "load " << i;
        // The letter is the eleventh character, so "Levels/L1/B" gives 'B' - 'A' = 1. The two
        // range checks must come before the value is used as an index into counts.
        const int index = active[0][10] - 'A';  // "Levels/L1/X"
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        ++counts[static_cast<size_t>(index)];
        unload();
    }
    // Chi-square with two degrees of freedom; 13.82 is the 0.1 % critical value.
    double chi2 = 0;
    // The expected count is 1000 for each variant. Counts of 1050, 980 and 970 would give (2500 +
    // 400 + 900) / 1000 = 3.8, well under the limit, while a variant that never came up would add
    // 1000 by itself.
    for (int c : counts) chi2 += (c - kLoads / 3.0) * (c - kLoads / 3.0) / (kLoads / 3.0);
    EXPECT_LT(chi2, 13.82) << counts[0] << " " << counts[1] << " " << counts[2];
}

TEST_F(Catalogue, ThePickComesFromTheSharedGenerator) {
    w.app->random().seed(99);
    // A second generator with the same seed predicts the picks. The two stay in step only while
    // each load draws exactly one number from 0 to 2; an additional draw anywhere in the load
    // would shift the later predictions.
    engine::Random expected(99);
    w.prefs->setInt("levelNumber", 1);
    for (int i = 0; i < 20; ++i) {
        const auto active = pick();
        ASSERT_EQ(active.size(), 1u);
        EXPECT_EQ(active[0], kVariants[expected.range(0, 3)]);
        unload();
    }
}

TEST_F(Catalogue, StoredNumbersOutsideTheCatalogueAndEmptyLevelsPlayOn) {
    const struct {
        const char* what;
        bool stored;
        int levelNumber;
        int played;
        // The list has two special forms: empty accepts one variant of level 1, whichever is
        // drawn, and "none" demands that no variant is active.
        std::vector<std::string> active;  // empty: any one of level 1's variants
        const char* error;
    } cases[] = {
        {"absent", false, 0, 1, {}, "the stored \"levelNumber\" 0 is outside the catalogue (1 to 4); playing level 1"},
        {"negative", true, -4, 1, {}, "\"levelNumber\" -4 is outside the catalogue"},
        {"above the last level", true, 99, 4, {"Levels/L4/E"}, "\"levelNumber\" 99 is outside the catalogue"},
        {"an empty slot is left out", true, 4, 4, {"Levels/L4/E"}, "Levels[3].RandomLevels[0] names no object"},
        {"a level without variants", true, 3, 3, {"none"}, "level 3 has no variants"},
        {"a level with one variant", true, 2, 2, {"Levels/L2/D"}, nullptr},
    };
    // The order matters, because nothing removes a stored number again. The case without one must
    // come first, before any other case writes to the prefs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The console is emptied for each case, so an error from an earlier load cannot satisfy
        // this one, and the last case can demand that nothing at all was logged.
        w.console.clear();
        if (c.stored) w.prefs->setInt("levelNumber", c.levelNumber);
        const auto active = pick();
        // The two numbers are kept apart: levelNo stays as it was stored, while playedLevel is
        // brought into the range 1 to 4. A stored 99 plays level 4 and a stored -4 plays level 1.
        EXPECT_EQ(manager().levelNo, c.levelNumber);
        EXPECT_EQ(manager().playedLevel(), c.played);
        if (c.active.empty()) {
            ASSERT_EQ(active.size(), 1u);
            EXPECT_EQ(active[0].substr(0, 10), "Levels/L1/");
        } else if (c.active[0] == "none") {
            // A level without variants is not replaced by another one: it still counts as the
            // played level, but no variant is active.
            EXPECT_TRUE(active.empty());
            EXPECT_FALSE(manager().activeVariant());
        } else {
            EXPECT_EQ(active, c.active);
        }
        if (c.error)
            EXPECT_TRUE(logged(c.error)) << c.error;
        else
            EXPECT_TRUE(w.console.lines().empty());
        unload();
    }
}

TEST_F(Catalogue, AnEmptyCatalogueIsReportedAndPlaysNothing) {
    // The component is loaded with no Levels at all. The stored number 1 would be valid in a
    // filled catalogue, so the error can only be about the missing levels, and the played level
    // stays 0.
    ASSERT_EQ(w.loadText(R"({"objects": [{"name": "Catalogue", "components": [{"type": "LevelManager"}]}]})"), "");
    w.prefs->setInt("levelNumber", 1);
    w.frames(1);
    EXPECT_TRUE(logged("LevelManager on 'Catalogue': the catalogue (Levels) is empty"));
    EXPECT_EQ(manager().playedLevel(), 0);
}

}  // namespace
