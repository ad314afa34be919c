// Where the screens ask for ads: the interstitial gate against the remote level number, the counters
// and their count events, the banners' style, the designers' Adsenabledisable.

#include <gtest/gtest.h>

#include "core/game_play_values.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "screens/screen_world.h"
#include "screens/ui_main_menu.h"

namespace {

using screen_test::ScreenWorld;
using Strings = std::vector<std::string>;

// Drives the game's screens in a ScreenWorld that records ad calls and custom events, and checks
// what each screen asks for. runGate takes one way of reaching an interstitial from a fresh world,
// and the gate test compares its results at, above and without the conditions. The other tests
// cover an ad that is not ready, how the counters live across scenes, the style flags sent with
// banners, and the Adsenabledisable component. This helper keeps only the interstitial requests,
// since opening a screen can record banner calls too.
Strings interstitials(const ScreenWorld& s) {
    Strings out;
    for (const std::string& c : s.adCalls())
        if (c.rfind("inter ", 0) == 0) out.push_back(c);
    return out;
}

/// Every gate of the screens, from a fresh world each: the calls and count events it made.
struct GateRun {
    // Recorded as "inter " and the placement, in the order asked.
    Strings inters;
    // Recorded as the event name, then the parameter and its value, as in "AdsCountMainMenu
    // InterstitalCount=1".
    Strings counts;
};

// An unknown gate name opens no scene and returns two empty lists. That would satisfy the checks
// for no ad, but fails where three levels were played.
GateRun runGate(const char* gate, int played, double levelNo, bool online) {
    ScreenWorld s;
    // Set before the scene opens, so that whatever the screen asks for while opening already sees
    // these values.
    s.ads->levelNo = levelNo;
    s.ads->internet = online;
    const std::string g = gate;
    if (g == "pause" || g == "fail" || g == "win") {
        s.open("GamePlay", {{"TotalLevelPlayed", played}, {"levelNumber", 3}});
        if (g == "pause") s.ui().OnPauseClick();
        // Failing has no call of its own here: the static flag is raised and the frame below lets
        // the screen notice it.
        if (g == "fail") snipwell::GamePlayValues::isLevelFailed = true;
        if (g == "win") s.ui().ShowWinAd();
        s.w.frames(1);
    } else if (g == "menu back") {
        s.open("UIMainMenu", {{"TotalLevelPlayed", played}});
        s.backKey();
    } else if (g == "level picked") {
        s.open("UILevelSelection", {{"TotalLevelPlayed", played}, {"unlockedLevels", 3}, {"CharId", 1}});
        s.click("Canvas/Levels/Level3");
        // The request need not come with the click itself, so the world runs on for a little over
        // a second.
        s.w.runFor(1.1);
    }
    return {interstitials(s), s.customEvents()};
}

TEST(AdPlacements, TheGateNeedsMoreLevelsPlayedThanTheRemoteNumberAndAConnection) {
    const struct {
        const char* gate;
        const char* placement;
        const char* event;
    } gates[] = {{"pause", "GamePlay", "AdsCountGamePlay"},
                 {"fail", "GamePlay", "AdsCountGamePlay"},
                 {"win", "GamePlay", "AdsCountGamePlay"},
                 {"menu back", "MainMenu", "AdsCountMainMenu"},
                 {"level picked", "LevelSelection", "AdsCountLevelSelection"}};
    for (const auto& g : gates) {
        SCOPED_TRACE(g.gate);
        // The comparison is strict: 2 played against 2 must not ask, 3 against 2 must.
        const GateRun equal = runGate(g.gate, 2, 2.0, true);
        EXPECT_TRUE(equal.inters.empty()) << "two played, remote number two";
        EXPECT_TRUE(equal.counts.empty());

        const GateRun more = runGate(g.gate, 3, 2.0, true);
        ASSERT_FALSE(more.inters.empty()) << "three played";
        // Only the first request is compared, so a gate may ask more than once.
        EXPECT_EQ(more.inters.front(), std::string("inter ") + g.placement);
        ASSERT_FALSE(more.counts.empty());
        // The screens' fake declines every request: it is counted all the same, from 1.
        EXPECT_EQ(more.counts.front(), std::string(g.event) + " InterstitalCount=1");

        // The same numbers as the passing run, so the connection alone makes the difference.
        const GateRun offline = runGate(g.gate, 3, 2.0, false);
        EXPECT_TRUE(offline.inters.empty()) << "offline";
        EXPECT_TRUE(offline.counts.empty());
    }
}

TEST(AdPlacements, AnInterstitialThatIsNotReadyIsNotAskedForNorCounted) {
    ScreenWorld s;
    s.ads->interstitialReady = false;
    s.open("GamePlay", {{"TotalLevelPlayed", 5}});
    s.ui().OnPauseClick();
    EXPECT_TRUE(interstitials(s).empty());
    EXPECT_TRUE(s.customEvents().empty());
    // The counter is checked as well as the events, since a request that was never made must not
    // raise it.
    EXPECT_EQ(s.ui().interstitialAdsShown, 0);
}

TEST(AdPlacements, TheMenuCountKeepsRisingOverVisitsTheLevelCountStartsAgainOnRestart) {
    ScreenWorld s;
    // The menu's counter is reached without an instance and outlasts each reopening, so three
    // visits in one world give 1, 2, 3.
    for (int visit = 1; visit <= 3; ++visit) {
        s.open("UIMainMenu");
        s.backKey();
        EXPECT_EQ(*snipwell::UIMainMenu::interstitialAdsShown, visit);
        EXPECT_EQ(s.customEvents().back(), "AdsCountMainMenu InterstitalCount=" + std::to_string(visit));
    }

    s.open("GamePlay", {{"levelNumber", 3}});
    s.ui().OnPauseClick();
    s.w.frames(1);
    // Resuming stays in the same level, so the next pause continues the count at 2.
    s.click("Canvas/GamePaused/ResumeButton");
    s.ui().OnPauseClick();
    s.w.frames(1);
    EXPECT_EQ(s.customEvents().back(), "AdsCountGamePlay InterstitalCount=2");
    s.click("Canvas/GamePaused/RestartButton");  // a later pause: one more request on the way out
    EXPECT_EQ(s.customEvents().back(), "AdsCountGamePlay InterstitalCount=3");
    // Lets the restart take effect, so that s.ui() below finds the new level with its counter back
    // at zero.
    s.w.frames(1);
    s.ui().OnPauseClick();
    EXPECT_EQ(s.customEvents().back(), "AdsCountGamePlay InterstitalCount=1") << "the restarted level counts anew";
}

TEST(AdPlacements, EveryBannerCarriesTheLayersCurrentStyle) {
    ScreenWorld s;
    s.ads->collapsible = true;
    s.open("UIMainMenu");
    s.ads->collapsible = false;
    s.ads->adaptive = true;
    s.open("VehicleSelectionScene");
    // Time for this scene's banner request, which must be recorded before the flags change for the
    // next scene.
    s.w.runFor(0.6);
    s.ads->collapsible = true;
    s.open("UILevelSelection");
    s.w.runFor(0.6);
    s.ads->adaptive = false;
    s.open("GamePlay");
    s.w.runFor(0.6);
    EXPECT_EQ(s.adCalls(),
              (Strings{"banner MainMenu", "banner CharachterSelection", "banner LevelSelection", "banner GamePlay"}));
    // Each entry is collapsible, then adaptive. The flags change before each later scene, so a
    // style remembered from an earlier one would show: 1 0, then 0 1, 1 1 and 1 0.
    EXPECT_EQ(s.ads->bannerStyles, (Strings{"1 0", "0 1", "1 1", "1 0"}));
    EXPECT_TRUE(s.w.console.has("banerrr"));
}

TEST(AdPlacements, AdsenabledisableAsksAtEachActivationUncountedAndHidesTheLargeBannerWhenOff) {
    ScreenWorld s;
    ASSERT_EQ(s.w.loadText(R"({"objects": [{"name": "Panel", "active": false,
        "components": [{"type": "Adsenabledisable"}]}]})"),
              "");
    // A frame with the panel still inactive; the exact list below proves that nothing was asked
    // during it.
    s.w.frames(1);
    engine::GameObject& panel = s.object("Panel");
    // No frame runs between the switches, so both calls must come from within setActive.
    for (int i = 0; i < 2; ++i) {
        panel.setActive(true);
        panel.setActive(false);
    }
    EXPECT_EQ(s.adCalls(),
              (Strings{"inter AdsEnableDisable", "hideBigBanner", "inter AdsEnableDisable", "hideBigBanner"}));
    EXPECT_TRUE(s.customEvents().empty());
}

}  // namespace
