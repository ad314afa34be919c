// The main menu: play, the exit panel and the back key, the sound toggle, the links.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/legal_pages.h"
#include "screens/screen_world.h"
#include "screens/ui_main_menu.h"

namespace {

using screen_test::ScreenWorld;
using Strings = std::vector<std::string>;

// Builds a fresh ScreenWorld per test, opens UIMainMenu in it and compares panels, prefs, sounds
// or the ad log with what the menu should have done. click() and backKey() run a frame themselves,
// so checks can follow them directly. The ad log is never cleared within a test, which is why a
// later expected list repeats the earlier requests. menu() dereferences its lookup unchecked and
// needs the menu scene to be active.
snipwell::UIMainMenu& menu(ScreenWorld& s) {
    return *s.object("MainMenu").getComponent<snipwell::UIMainMenu>();
}

TEST(MainMenu, TheBackKeyOpensTheExitPanelOnceUntilDeclined) {
    ScreenWorld s;
    s.open("UIMainMenu");
    EXPECT_EQ(s.adCalls(), (Strings{"banner MainMenu"}));
    s.backKey();
    EXPECT_TRUE(s.active("Canvas/ExitPanel"));
    EXPECT_FALSE(s.active("Canvas/GamePanel"));
    EXPECT_TRUE(menu(s).ExitShown);
    s.backKey();
    // The first press accounts for both interstitial requests; a second press that got through
    // would add another pair.
    const Strings opened{"banner MainMenu", "inter MainMenu", "inter AdsEnableDisable"};
    EXPECT_EQ(s.adCalls(), opened) << "a second press does nothing";
    s.w.runFor(0.5);
    EXPECT_NEAR(s.object("Canvas/ExitPanel").transform().localPosition().y, 0.0f, 0.01f) << "slid in";

    s.click("Canvas/ExitPanel/NoButton");
    EXPECT_FALSE(s.active("Canvas/ExitPanel"));
    EXPECT_TRUE(s.active("Canvas/GamePanel"));
    EXPECT_FALSE(menu(s).ExitShown);
    s.backKey();
    EXPECT_TRUE(s.active("Canvas/ExitPanel")) << "re-armed";
    EXPECT_EQ(s.adCalls(), (Strings{"banner MainMenu", "inter MainMenu", "inter AdsEnableDisable", "hideBigBanner",
                                    "inter MainMenu", "inter AdsEnableDisable"}));

    s.click("Canvas/ExitPanel/YesButton");
    EXPECT_TRUE(s.w.app->quitRequested());
}

TEST(MainMenu, PlayShowsTheCoverAtOnceAndLeavesTwoAndAHalfSecondsOfGameTimeLater) {
    ScreenWorld s;
    s.open("UIMainMenu");
    // Half speed separates game time from real time. The checks fall at 1.9 s, 2.1 s, 4.9 s and
    // 5.1 s, which is 0.95, 1.05, 2.45 and 2.55 s of game time, just either side of the ad at 1 s
    // and the scene change at 2.5 s.
    s.w.world->setTimeScale(0.5f);
    s.click("Canvas/GamePanel/PlayButton");
    EXPECT_TRUE(s.active("Canvas/LoadingPanel"));
    EXPECT_EQ(s.adCalls(), (Strings{"banner MainMenu", "hideBigBanner"}));
    EXPECT_EQ(s.sceneAfter(1.9), "UIMainMenu");
    EXPECT_EQ(s.adCalls(), (Strings{"banner MainMenu", "hideBigBanner"}));
    s.w.runFor(0.2);
    EXPECT_EQ(s.adCalls(), (Strings{"banner MainMenu", "hideBigBanner", "inter MainMenu"}))
        << "one second of game time in";
    EXPECT_EQ(s.sceneAfter(2.8), "UIMainMenu") << "2.5 s of game time is 5 s at half speed";
    EXPECT_EQ(s.sceneAfter(0.2), "VehicleSelectionScene");
}

TEST(MainMenu, SoundOffMutesEverySourceAndTheToggleTurnsThemBackOn) {
    ScreenWorld s;
    // The stored value is inverted: 1 means sound off and 0 means sound on.
    s.open("UIMainMenu", {{"Sound", 1}});
    auto* music = s.object("MainMenu/Music").getComponent<engine::AudioSource>();
    auto* face = s.object("Canvas/GamePanel/SoundButton").getComponent<engine::Image>();
    EXPECT_TRUE(music->mute());
    EXPECT_EQ(face->sprite, menu(s).SoundOff);
    EXPECT_FALSE(menu(s).temp.empty());

    s.click("Canvas/GamePanel/SoundButton");
    EXPECT_EQ(s.pref("Sound"), 0);
    EXPECT_FALSE(music->mute());
    EXPECT_EQ(face->sprite, menu(s).SoundOn);
    EXPECT_EQ(s.clicksPlaying(), 1u) << "clicks once the sound is on";

    s.w.runFor(0.5);
    s.click("Canvas/GamePanel/SoundButton");
    EXPECT_EQ(s.pref("Sound"), 1);
    EXPECT_TRUE(music->mute());
    EXPECT_EQ(face->sprite, menu(s).SoundOff);
}

TEST(MainMenu, LinksOpenWithoutAClick) {
    ScreenWorld s;
    s.open("UIMainMenu");
    s.click("Canvas/GamePanel/PrivacyButton");
    s.click("Canvas/GamePanel/FeedbackButton");
    s.click("Canvas/GamePanel/MoreGamesButton");
    EXPECT_EQ(s.clicksPlaying(), 0u);
    // Fatal on purpose, because the indexing below would read past the end of a shorter list.
    ASSERT_EQ(s.opened().size(), 3u);
    EXPECT_EQ(s.opened()[0], snipwell::legal_pages::kPrivacyPolicyUrl);
    EXPECT_TRUE(s.opened()[1].starts_with("mailto:"));
    EXPECT_NE(s.opened()[2].find("/store/apps/dev?id="), std::string::npos);
}

TEST(MainMenu, ShowsTheCoinBalance) {
    ScreenWorld s;
    // The pref is stored before the scene loads, so the label has to pick it up by the first
    // frame.
    s.open("UIMainMenu", {{"Coins", 90}});
    EXPECT_EQ(s.object("Canvas/GamePanel/Coins/Amount").getComponent<engine::Text>()->text, "90");
}

}  // namespace
