// Levels 2 and 4 of the project's GamePlay scene, each variant in turn: the level's own count of
// locks, its colour sets and the wish, the tools as the level starts, the girl's streak step
// pieces, and a wish that changes from play to play.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/level_manager.h"
#include "engine/tween/tween_position.h"
#include "engine/ui/image.h"
#include "gameplay/animation/sprite_animation.h"
#include "gameplay/dye/dye_char_manager.h"
#include "gameplay/dye/dye_colour_pick.h"
#include "gameplay/dye/dyeing_brush.h"
#include "gameplay/dye/girl_dying_manager.h"
#include "gameplay/tools/ui_drag_object.h"
#include "screens/level_screen_world.h"

namespace {

struct Variant {
    int level;
    // Serves both as the name of the variant's object under its level and as the suffix of the
    // test's name, so it has to be unique in the list and made of letters and digits.
    const char* name;
    bool girl;
};
const Variant kVariants[] = {{2, "LongHair", true}, {2, "Bob", true}, {4, "Quiff", false}, {4, "Spiky", false}};

// Counts the object itself and everything below it, without asking whether an object is active, so
// parts hidden at the start of the level are included.
int countTagged(const engine::GameObject& o, const std::string& tag) {
    int n = o.compareTag(tag) ? 1 : 0;
    for (const auto& c : o.children()) n += countTagged(*c, tag);
    return n;
}

class DyeVariant : public ::testing::TestWithParam<Variant> {
protected:
    /// GamePlay at the variant's level with only that variant to pick, past its first frame.
    void load(uint64_t seed = 1) {
        // Each call replaces the whole world, so pointers and references taken from an earlier
        // load are no longer valid and must be fetched again.
        world = std::make_unique<level_screen_test::LevelScreenWorld>();
        // The seed and the saved level number go in before the scene loads, so whatever is drawn
        // or read during the load and the first frame already depends on them.
        world->w.app->random().seed(seed);
        world->w.prefs->setInt("levelNumber", GetParam().level);
        world->w.prefs->setInt("unlockedLevels", 5);
        ASSERT_FALSE(world->w.world->scenes().loadNow("GamePlay").has_value());
        auto* catalogue = world->w.world->findComponent<snipwell::LevelManager>();
        ASSERT_NE(catalogue, nullptr);
        // The list counts from 0: level 2 is at index 1 and level 4 at index 3.
        auto& variants = catalogue->Levels[static_cast<size_t>(GetParam().level - 1)].RandomLevels;
        ASSERT_EQ(variants.size(), 2u);
        // With a single entry left, the pick falls on this variant whatever the seed. It has to
        // happen before the first frame is run below.
        variants = {&root()};
        world->w.frames(1);
    }
    engine::GameObject& root() {
        return world->object("Levels/Level" + std::to_string(GetParam().level) + "/" + GetParam().name);
    }
    engine::GameObject& at(const std::string& path) {
        return world->object("Levels/Level" + std::to_string(GetParam().level) + "/" + GetParam().name + "/" + path);
    }
    std::unique_ptr<level_screen_test::LevelScreenWorld> world;
};

TEST_P(DyeVariant, HoldsItsOwnCountColourSetsAndStartingTools) {
    load();
    ASSERT_TRUE(root().activeSelf());
    auto* dyeing = root().getComponent<gameplay::GirlDyingManager>();
    auto* manager = root().getComponent<gameplay::DyeCharManager>();
    auto* pick = root().getComponent<gameplay::DyeColourPick>();
    ASSERT_TRUE(dyeing && manager && pick);
    EXPECT_EQ(dyeing->TotalHairsToDye, countTagged(root(), "DyeLock"));
    // The first is a field of the level and this one a static counter shared by all levels, so the
    // check shows that the level put its own count there.
    EXPECT_EQ(*gameplay::DyeingBrush::TotalHairs, dyeing->TotalHairsToDye);
    EXPECT_EQ(dyeing->styles.size() % 3, 0u);
    EXPECT_GE(dyeing->colourSets(), 3);
    EXPECT_EQ(static_cast<int>(pick->Colors.size()), dyeing->colourSets());
    for (const auto& s : dyeing->styles) EXPECT_TRUE(s) << "every style picture is in the manifest";
    const size_t c = static_cast<size_t>(dyeing->ColorId);
    // The styles lie in threes, one group to a colour set: the dried look at 3 * c and the wish at
    // 3 * c + 1. For colour 2 these are entries 6 and 7.
    EXPECT_EQ(dyeing->ReqInner.get()->sprite, dyeing->styles[3 * c + 1]);
    EXPECT_EQ(manager->AfterDryerImage, dyeing->styles[3 * c]);
    EXPECT_EQ(manager->isBoy, !GetParam().girl);

    EXPECT_NE(at("Tools/Brush").getComponent<gameplay::UIDragObject>(), nullptr);
    for (const char* t : {"Tools/Shower", "Tools/Dryer"}) {
        EXPECT_EQ(at(t).getComponent<gameplay::UIDragObject>(), nullptr) << t;
        // Besides having no drag, the waiting tools must not catch the pointer with their
        // pictures.
        EXPECT_FALSE(at(t).getComponent<engine::Image>()->raycastTarget) << t;
    }
    if (GetParam().girl) {
        EXPECT_EQ(countTagged(at("Customer/StreakCap"), "DyeStreak"), gameplay::DyeCharManager::kStreaks);
        engine::GameObject& dryer = at("DryerTwo");
        const char* ends[] = {"DryerReached", "HairDryerTwoComplete"};
        for (size_t i = 0; i < 2; ++i) {
            // The dryer carries several tweens told apart only by their order: the first has to
            // end in DryerReached and the second in HairDryerTwoComplete. For the third, below, it
            // is enough that it exists.
            engine::TweenPosition* tween = engine::tweenAt(dryer, i);
            ASSERT_NE(tween, nullptr);
            ASSERT_FALSE(tween->onFinished.calls().empty());
            EXPECT_EQ(tween->onFinished.calls().front().methodName, ends[i]);
        }
        EXPECT_NE(engine::tweenAt(dryer, 2), nullptr);
    } else {
        EXPECT_FALSE(manager->SterakCap.get());
    }
    // Covers the log of the whole load and first frame, so an error from any object in the scene
    // fails the variant, not only one from the dyeing parts.
    for (const auto& line : world->w.console.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_P(DyeVariant, TheWishChangesFromPlayToPlay) {
    std::set<int> colours;
    std::set<std::string> wishes;
    // Fixed seeds give the same eight draws on every run, so the test cannot pass once and fail
    // the next time by chance.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        load(seed);
        auto* dyeing = root().getComponent<gameplay::GirlDyingManager>();
        colours.insert(dyeing->ColorId);
        wishes.insert(dyeing->ReqInner.get()->sprite.name());
        // The locks carry the wished colour.
        const engine::Color want =
            root().getComponent<gameplay::DyeColourPick>()->Colors[static_cast<size_t>(dyeing->ColorId)];
        const engine::Color lock = at("Customer/DyeHair/Lock_0").getComponent<engine::Image>()->color;
        EXPECT_EQ(lock.r, want.r);
        // The lock already has its colour but is fully transparent, because strokes of the brush
        // only raise the alpha.
        EXPECT_EQ(lock.a, 0.0f);
        // So does the wet hair, from the rinse through the drying.
        const auto& wet = root().getComponent<gameplay::DyeColourPick>()->WetStyles;
        // Each colour owns a run of kWetPictures entries, so colour 1 starts at kWetPictures.
        // Within the run, entry 0 is the still wet hair, entry 1 opens the first blowing animation
        // and entry 4 closes the second.
        const size_t first = static_cast<size_t>(dyeing->ColorId) * gameplay::DyeColourPick::kWetPictures;
        ASSERT_GE(wet.size(), first + gameplay::DyeColourPick::kWetPictures);
        auto* manager = root().getComponent<gameplay::DyeCharManager>();
        EXPECT_EQ(manager->DefaltHairDrying, wet[first]);
        EXPECT_EQ(at("Customer/WetHair").getComponent<engine::Image>()->sprite, wet[first]);
        const auto blowing = at("Customer/HairDrying").getComponents<gameplay::SpriteAnimation>();
        // Has to be fatal, as both animations are indexed right after it.
        ASSERT_EQ(blowing.size(), 2u);
        EXPECT_EQ(blowing[0]->frames.front(), wet[first + 1]);
        EXPECT_EQ(blowing[1]->frames.back(), wet[first + 4]);
    }
    EXPECT_GE(colours.size(), 2u);
    // Equal sizes mean that no two colours share a wish picture and that a colour does not show
    // different pictures in different plays.
    EXPECT_EQ(wishes.size(), colours.size());
}

// The generator names each test by its variant alone, without the level.
INSTANTIATE_TEST_SUITE_P(Levels, DyeVariant, ::testing::ValuesIn(kVariants),
                         [](const auto& v) { return std::string(v.param.name); });

}  // namespace
