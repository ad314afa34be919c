// The character and level selections: locks, the corrections of "unlockedLevels", picks.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "screens/bg_check.h"
#include "screens/screen_world.h"
#include "screens/ui_level_selection.h"

namespace {

using screen_test::ScreenWorld;
using Strings = std::vector<std::string>;

// Covers two scenes that hand over through prefs: "unlockedLevels" decides what is open, "CharId"
// whose levels are listed, and "levelNumber" carries the pick into GamePlay. The tests store prefs
// before opening a scene and then compare buttons, locks, events and ad requests. interactable()
// reads the button's own switch whether or not the button is visible, which the level loop needs
// for the levels of the other customer.
bool interactable(ScreenWorld& s, const std::string& path) {
    return s.object(path).getComponent<engine::Button>()->interactable;
}

TEST(Selection, UnlockedLevelsDecideTheBoyAndTheLevels) {
    // The boy's levels start at 3, so he opens once three levels are unlocked. An absent value is
    // corrected to 1 and 9 is brought down to 5, the number of levels.
    const struct {
        std::optional<int> unlocked;
        bool boyOpen;
        int stored;      // "unlockedLevels" after the level selection
        int openLevels;  // levels 1..openLevels interactable, unlocked
    } cases[] = {{std::nullopt, false, 1, 1}, {3, true, 3, 3}, {9, true, 5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unlocked ? std::to_string(*c.unlocked) : "absent");
        ScreenWorld chars;
        // Set apart from open()'s list so that the absent case leaves the key unwritten.
        if (c.unlocked) chars.w.prefs->setInt("unlockedLevels", *c.unlocked);
        chars.open("VehicleSelectionScene");
        EXPECT_EQ(interactable(chars, "Canvas/Boy"), c.boyOpen);
        EXPECT_EQ(chars.active("Canvas/Boy/Lock"), !c.boyOpen);
        EXPECT_TRUE(interactable(chars, "Canvas/Girl"));
        // Gives a late or repeated request time to reach the log before the list is compared.
        chars.w.runFor(0.5);
        EXPECT_EQ(chars.adCalls(), (Strings{"banner CharachterSelection"}));

        for (int customer : {0, 1}) {
            SCOPED_TRACE(customer == 0 ? "girl" : "boy");
            ScreenWorld s;
            if (c.unlocked) s.w.prefs->setInt("unlockedLevels", *c.unlocked);
            s.open("UILevelSelection", {{"CharId", customer}});
            EXPECT_EQ(s.pref("unlockedLevels"), c.stored);
            // The console shows the value from before the correction: 0 when absent, and 9
            // although 5 is then stored.
            EXPECT_TRUE(s.w.console.has("-------------------   " + std::to_string(c.unlocked.value_or(0))));
            for (int level = 1; level <= 5; ++level) {
                const std::string path = "Canvas/Levels/Level" + std::to_string(level);
                EXPECT_EQ(s.active(path), customer == 0 ? level <= 2 : level >= 3) << path;
                EXPECT_EQ(interactable(s, path), level <= c.openLevels) << path;
                // Uses activeSelf because the other customer's levels are inactive, and
                // activeInHierarchy would report their locks as hidden whatever their state.
                EXPECT_EQ(s.object(path + "/Lock").activeSelf(), level > c.openLevels) << path;
            }
            s.w.runFor(0.5);
            EXPECT_EQ(s.adCalls(), (Strings{"banner LevelSelection"}));
        }
    }
}

TEST(Selection, TheFirstPickStoresAndReportsTheCustomerALaterPressOnlyLoads) {
    for (int id : {0, 1}) {
        ScreenWorld s;
        s.open("VehicleSelectionScene", {{"unlockedLevels", 3}});
        const std::string button = id == 0 ? "Canvas/Girl" : "Canvas/Boy";
        // Pressed directly and not through s.click(), which would run a frame and let the scene
        // change before the sound is counted.
        s.object(button).getComponent<engine::Button>()->click();
        EXPECT_EQ(s.clicksPlaying(), 1u) << "before the scene goes";
        s.w.frames(1);
        EXPECT_EQ(s.pref("CharId"), id);
        EXPECT_EQ(s.customEvents(),
                  (Strings{std::string("CharachterSelection CharachterSelection=") + (id == 0 ? "Female" : "Male")}));
        EXPECT_EQ(s.scene(), "UILevelSelection");
    }
    // A second press on the same visit (both land in one frame, before the scene changes).
    ScreenWorld s;
    s.open("VehicleSelectionScene", {{"unlockedLevels", 3}});
    // No frame runs between the two presses, so both reach the same visit; the girl was first and
    // must stay stored.
    s.object("Canvas/Girl").getComponent<engine::Button>()->click();
    s.object("Canvas/Boy").getComponent<engine::Button>()->click();
    s.w.frames(1);
    EXPECT_EQ(s.pref("CharId"), 0);
    EXPECT_EQ(s.customEvents().size(), 1u);
    EXPECT_EQ(s.scene(), "UILevelSelection");
}

TEST(Selection, ALockedLevelDoesNothingAnOpenOneLoadsWithoutTheBackground) {
    ScreenWorld s;
    // Starts one scene early so that the menus' background is carried into the level selection.
    s.open("VehicleSelectionScene", {{"unlockedLevels", 3}, {"CharId", 1}});
    s.click("Canvas/Boy");
    s.w.frames(1);
    ASSERT_EQ(s.scene(), "UILevelSelection");
    // Without this, the null check at the end would pass even if no background had ever existed.
    ASSERT_NE(s.w.world->findComponent<snipwell::BgCheck>(), nullptr) << "the menus' background came along";
    auto& list = *s.object("LevelSelection").getComponent<snipwell::UILevelSelection>();
    s.w.runFor(0.5);

    // Level 4 is locked with three unlocked. Calling the handler directly shows that it checks the
    // lock itself and does not rely on the button being off.
    list.OnLevelClick(4);
    EXPECT_FALSE(s.pref("levelNumber").has_value());
    EXPECT_EQ(s.clicksPlaying(), 0u);
    EXPECT_TRUE(s.active("Canvas/Levels"));
    EXPECT_FALSE(s.active("Canvas/LoadingScreen"));
    // Two seconds is longer than the delay before an open level loads, so a load started by
    // mistake would show.
    EXPECT_EQ(s.sceneAfter(2.0), "UILevelSelection");

    s.click("Canvas/Levels/Level3");
    EXPECT_EQ(s.pref("levelNumber"), 3);
    EXPECT_FALSE(s.active("Canvas/Levels"));
    EXPECT_TRUE(s.active("Canvas/LoadingScreen"));
    // Counted from the click, the ad has been asked for by 1.05 s, the scene still stands at 1.45
    // s and GamePlay is active at 1.55 s.
    s.w.runFor(1.05);
    EXPECT_EQ(s.adCalls().back(), "inter LevelSelection");
    EXPECT_EQ(s.sceneAfter(0.4), "UILevelSelection");
    EXPECT_EQ(s.sceneAfter(0.1), "GamePlay");
    EXPECT_EQ(s.w.world->findComponent<snipwell::BgCheck>(true), nullptr) << "\"Background\" is gone";
    EXPECT_EQ(snipwell::UINController::instance->levelNo, 3);
}

}  // namespace
