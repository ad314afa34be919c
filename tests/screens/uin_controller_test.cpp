// The level screen in the project's gameplay scene: what completion, failure, restart and next save,
// the rate-us count, the time scale after each panel, the order of its ad requests and clicks, and
// the progression events it reports.

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "core/feedback_link.h"
#include "core/game_play_values.h"
#include "engine/core/world.h"
#include "screens/level_screen_world.h"

namespace {

using level_screen_test::LevelScreenWorld;
using snipwell::GamePlayValues;
using Strings = std::vector<std::string>;
using Prefs = std::vector<std::pair<const char*, int>>;

// Drives the level screen with lists of steps. run() turns a step into a handler call, a raised
// flag, a button click or a time scale change, and runs the frames the screen needs to react. The
// table tests pair starting prefs or steps with the expected end state and make a new
// LevelScreenWorld per row, so flags, prefs and the ad log do not carry over. The order of steps
// matters: a button step needs its panel open, and click() reports a failure otherwise.
enum class Step { Complete, Fail, Pause, Resume, Restart, Next, Menu, RateYes, RateNo, SlowMotion };

/// The panel whose buttons are on top now.
std::string openPanel(LevelScreenWorld& s) {
    // Goes from the top panel down. When the pause panel lies over the complete panel both are
    // active, and the buttons pressed must be those of the pause panel.
    for (const char* p : {"Canvas/RateUsPanel", "Canvas/GamePaused", "Canvas/LevelFailed", "Canvas/LevelCompleted"})
        if (s.active(p)) return p;
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and a usable path is returned.
    ADD_FAILURE() << "no panel is open";
    return "Canvas/GamePaused";
}

// click() already runs one frame, in which the screen reacts; steps that change the scene add
// another for the new scene. A failed assertion inside click() leaves click() only, so the
// remaining steps still run.
void run(LevelScreenWorld& s, Step step) {
    switch (step) {
        case Step::Complete:
            // Only raises the completion. The panel, the new level numbers and the rate-us count
            // come when the screen polls it in the next frame.
            s.ui().OnGameCompleteCall();
            s.w.frames(1);
            break;
        case Step::Fail:
            GamePlayValues::isLevelFailed = true;
            s.w.frames(1);
            break;
        case Step::Pause:
            // Through the handler: with a panel up the button is covered, but a bound call still lands.
            s.ui().OnPauseClick();
            s.w.frames(1);
            break;
        case Step::Resume:
            s.click("Canvas/GamePaused/ResumeButton");
            break;
        case Step::Restart:
        case Step::Menu:
            // The button names are the same under each panel, so the path is put together from the
            // open one, for example "Canvas/GamePaused/RestartButton".
            s.click(openPanel(s) + (step == Step::Restart ? "/RestartButton" : "/MenuButton"));
            s.w.frames(1);  // the new scene's first frame
            break;
        case Step::Next:
            s.click("Canvas/LevelCompleted/NextButton");
            s.w.frames(1);
            break;
        case Step::RateYes:
            s.click("Canvas/RateUsPanel/RateButton");
            break;
        case Step::RateNo:
            s.click("Canvas/RateUsPanel/NotNowButton");
            break;
        case Step::SlowMotion:
            // 0.5 is neither the running value 1 nor the stopped value 0, so a later check can
            // tell "left alone" from "reset".
            s.w.world->setTimeScale(0.5f);
            break;
    }
}

void runAll(LevelScreenWorld& s, const std::vector<Step>& steps) {
    for (Step step : steps) run(s, step);
}

/// Stores `prefs`, loads the level screen and plays `steps` on it.
void playFrom(LevelScreenWorld& s, const Prefs& prefs, const std::vector<Step>& steps) {
    // load() takes an initializer list, which a vector cannot be passed as, so the prefs are
    // stored here. They must be in place before the scene loads.
    for (const auto& [k, v] : prefs) s.w.prefs->setInt(k, v);
    s.load();
    runAll(s, steps);
}

// Completion moves "levelNumber" on by one and raises "unlockedLevels" only when the new number is
// higher. Restart after a completion takes back the first but not the second. "TotalLevelPlayed"
// grows with Next alone.
TEST(LevelScreenProgress, CompletionRestartAndNextKeepTheLevelNumbersRight) {
    using enum Step;
    constexpr int kMax = INT_MAX;
    // Expects the key to be absent, which differs from a stored 0.
    constexpr std::nullopt_t unset = std::nullopt;
    const auto at = [](int level, int unlocked) { return Prefs{{"levelNumber", level}, {"unlockedLevels", unlocked}}; };
    const Prefs at3Played2 = {{"levelNumber", 3}, {"unlockedLevels", 3}, {"TotalLevelPlayed", 2}};
    // Adding one to any of these would overflow an int. The level really played is 5, so
    // completing it stores 5 + 1 = 6, while the count of levels played stays at the maximum.
    const Prefs top = {{"levelNumber", kMax}, {"unlockedLevels", kMax}, {"TotalLevelPlayed", kMax}};
    // Level 3 with 3 unlocked gives 4 and 4; a restart then gives 3 and 4. Replaying level 1 with
    // 4 unlocked gives 2 and leaves 4, because the new number is lower.
    const struct {
        const char* what;
        Prefs prefs;
        std::vector<Step> steps;
        std::optional<int> levelNumber, unlockedLevels, totalLevelPlayed;
        const char* scene;
    } cases[] = {
        {"completing level 3 with 3 unlocked", at(3, 3), {Complete}, 4, 4, unset, "GamePlay"},
        {"restarting after that takes the advance back", at(3, 3), {Complete, Restart}, 3, 4, unset, "GamePlay"},
        {"replaying level 1 with 4 unlocked", at(1, 4), {Complete}, 2, 4, unset, "GamePlay"},
        {"completing level 2 unlocks the boy", at(2, 2), {Complete}, 3, 3, unset, "GamePlay"},
        {"completing level 5", at(5, 5), {Complete}, 6, 6, unset, "GamePlay"},
        // Next after the last level stores 6; the catalogue plays 5 again, and so does the report.
        {"the last level once more", at(6, 6), {Complete}, 6, 6, unset, "GamePlay"},
        // The catalogue plays level 1 for an absent number; the screen reports and advances from it.
        {"a fresh install", {}, {Complete}, 2, 2, unset, "GamePlay"},
        {"restarting from the pause panel", at(3, 3), {Pause, Restart}, 3, 3, unset, "GamePlay"},
        {"restarting from the failed panel", at(3, 3), {Fail, Restart}, 3, 3, unset, "GamePlay"},
        {"next counts a level played", at3Played2, {Complete, Next}, 4, 4, 3, "UILevelSelection"},
        {"menu does not count it", at3Played2, {Complete, Menu}, 4, 4, 2, "UIMainMenu"},
        {"restart does not count it", at3Played2, {Complete, Restart}, 3, 4, 2, "GamePlay"},
        {"pause over the complete panel does not lose the advance",
         at(3, 3),
         {Complete, Pause, Restart},
         3,
         4,
         unset,
         "GamePlay"},
        // ...and the level selection that next opens brings "unlockedLevels" back to 5.
        {"numbers at the top of the int range stay there; the level played is the last one",
         top,
         {Complete, Next},
         6,
         5,
         kMax,
         "UILevelSelection"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelScreenWorld s;
        playFrom(s, c.prefs, c.steps);
        EXPECT_EQ(s.pref("levelNumber"), c.levelNumber);
        EXPECT_EQ(s.pref("unlockedLevels"), c.unlockedLevels);
        EXPECT_EQ(s.pref("TotalLevelPlayed"), c.totalLevelPlayed);
        EXPECT_EQ(s.scene(), c.scene);
        // Needs a row with at least one step; back() on an empty list is undefined.
        const Step last = c.steps.back();
        if (last == Step::Restart || last == Step::Next || last == Step::Menu) {
            // The flags are process-wide and outlive the scene. One left raised would open a panel
            // as soon as the level screen is loaded again.
            EXPECT_FALSE(GamePlayValues::isGamePaused || GamePlayValues::islevelCompleted ||
                         GamePlayValues::isLevelFailed);
        }
    }
}

// The count goes 0, 1, 2 and is set back to 0 when it opens the panel. Since it must be exactly 2,
// a stored 5 becomes 6 and opens nothing. Once the player has rated, completions leave the count
// alone, but a failure still sets it to 0.
TEST(LevelScreenProgress, RateUsPanelComesAtTheSecondCompletionUntilThePlayerRates) {
    using enum Step;
    constexpr std::nullopt_t unset = std::nullopt;
    const Prefs once = {{"CompleteCount", 1}};
    const Prefs ratedOnce = {{"isRateUsDone", 1}, {"CompleteCount", 1}};
    // The rate-us panel takes the place of the complete panel, so no row expects both. Either
    // answer brings the complete panel up, but only "rate" writes "isRateUsDone".
    const struct {
        const char* what;
        Prefs prefs;
        std::vector<Step> steps;
        bool rateUsOpen, completeOpen;
        std::optional<int> completeCount, rateUsDone;
    } cases[] = {
        {"first completion", {}, {Complete}, false, true, 1, unset},
        {"second completion", once, {Complete}, true, false, 0, unset},
        {"not now opens the complete panel", once, {Complete, RateNo}, false, true, 0, unset},
        {"rate opens it and is remembered", once, {Complete, RateYes}, false, true, 0, 1},
        {"already rated", ratedOnce, {Complete}, false, true, 1, 1},
        {"a count past 2 never opens it", {{"CompleteCount", 5}}, {Complete}, false, true, 6, unset},
        {"two completions in a row across a restart", {}, {Complete, Restart, Complete}, true, false, 0, unset},
        {"a failure starts the count again", once, {Fail}, false, false, 0, unset},
        {"also after rating", ratedOnce, {Fail}, false, false, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelScreenWorld s;
        playFrom(s, c.prefs, c.steps);
        EXPECT_EQ(s.active("Canvas/RateUsPanel"), c.rateUsOpen);
        EXPECT_EQ(s.active("Canvas/LevelCompleted"), c.completeOpen);
        EXPECT_EQ(s.pref("CompleteCount"), c.completeCount);
        EXPECT_EQ(s.pref("isRateUsDone"), c.rateUsDone);
    }
}

// Pause and failure stop the game; completion does not touch the time scale. Leaving for another
// scene must bring it back to 1, or that scene would start stopped or slowed.
TEST(LevelScreenPanels, TimeScaleAfterEachPanel) {
    const struct {
        const char* what;
        std::vector<Step> steps;
        float timeScale;
    } cases[] = {
        {"pause", {Step::Pause}, 0.0f},
        {"resume", {Step::Pause, Step::Resume}, 1.0f},
        {"failure", {Step::Fail}, 0.0f},
        {"completion keeps it as it was", {Step::SlowMotion, Step::Complete}, 0.5f},
        {"menu from pause", {Step::Pause, Step::Menu}, 1.0f},
        {"restart from failure", {Step::Fail, Step::Restart}, 1.0f},
        {"menu from failure", {Step::Fail, Step::Menu}, 1.0f},
        {"next", {Step::SlowMotion, Step::Complete, Step::Next}, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelScreenWorld s;
        s.load({{"levelNumber", 3}});
        runAll(s, c.steps);
        // Exact comparison is fine here: 0, 0.5 and 1 are exact floats and are assigned, not
        // computed.
        EXPECT_EQ(s.w.world->time().timeScale, c.timeScale);
    }
}

TEST(LevelScreenPanels, PauseAndResumeSwapThePanelForTheControls) {
    LevelScreenWorld s;
    s.load({{"levelNumber", 3}});
    EXPECT_TRUE(s.active("Canvas/GamePlay"));
    // Presses the real button, unlike Step::Pause, so it also proves that the controls were active
    // and bound.
    s.click("Canvas/GamePlay/PauseButton");
    EXPECT_TRUE(s.active("Canvas/BgPanel"));
    EXPECT_TRUE(s.active("Canvas/GamePaused"));
    EXPECT_FALSE(s.active("Canvas/GamePlay"));
    // Counts the pauses of this level and is not cleared by a resume, as the 2 at the end shows.
    // The expected ad order below also differs between a first and a later pause.
    EXPECT_EQ(s.ui().PauseCount, 1);
    EXPECT_TRUE(s.ui().isPaused);
    // The panel slides in on real time although the game stands still.
    s.w.runFor(0.5);
    EXPECT_EQ(s.object("Canvas/GamePaused").transform().localPosition(), (engine::Vec3{0, 0, 0}));

    s.click("Canvas/GamePaused/ResumeButton");
    EXPECT_FALSE(s.active("Canvas/BgPanel"));
    EXPECT_FALSE(s.active("Canvas/GamePaused"));
    EXPECT_TRUE(s.active("Canvas/GamePlay"));
    EXPECT_FALSE(GamePlayValues::isGamePaused);
    EXPECT_FALSE(s.ui().isPaused || s.ui().isMessageShown);
    // Works only if resuming has made the controls active again, since click() asserts that.
    s.click("Canvas/GamePlay/PauseButton");
    EXPECT_EQ(s.ui().PauseCount, 2);
}

TEST(LevelScreenPanels, OneFlagActsPerFrameAndRaisedFlagsWaitWhileAPanelIsUp) {
    LevelScreenWorld s;
    s.load({{"levelNumber", 3}});
    GamePlayValues::isGamePaused = true;
    GamePlayValues::islevelCompleted = true;
    GamePlayValues::isLevelFailed = true;
    // One frame would be enough for the pause. The further two would let the completion and the
    // failure act if an open panel did not hold them back.
    s.w.frames(3);
    EXPECT_TRUE(s.active("Canvas/GamePaused"));
    EXPECT_FALSE(s.active("Canvas/LevelCompleted"));
    EXPECT_FALSE(s.active("Canvas/LevelFailed"));
    // Still 3, because the advance is saved when the completion is handled and not when its flag
    // is raised.
    EXPECT_EQ(s.pref("levelNumber"), 3);

    // Resuming clears the pause only: the completion raised meanwhile shows next, then the failure
    // waits behind its panel.
    s.click("Canvas/GamePaused/ResumeButton");
    // The single frame run by click() is enough to get from the resume to the waiting completion,
    // which now moves level 3 on to 4.
    EXPECT_TRUE(s.active("Canvas/LevelCompleted"));
    EXPECT_EQ(s.pref("levelNumber"), 4);
    s.w.frames(2);
    EXPECT_FALSE(s.active("Canvas/LevelFailed"));
    // Still raised: a flag that has to wait is kept and not dropped.
    EXPECT_TRUE(GamePlayValues::isLevelFailed);
}

// The same waiting rule, reached through the pause button and the completion handler instead of
// flags set by hand.
TEST(LevelScreenPanels, ACompletionDuringThePauseIsShownAfterResume) {
    LevelScreenWorld s;
    s.load({{"levelNumber", 2}, {"unlockedLevels", 2}});
    s.click("Canvas/GamePlay/PauseButton");
    s.ui().OnGameCompleteCall();
    s.w.frames(2);
    EXPECT_FALSE(s.active("Canvas/LevelCompleted"));
    s.click("Canvas/GamePaused/ResumeButton");
    s.w.frames(1);
    EXPECT_TRUE(s.active("Canvas/LevelCompleted"));
    // The unlock from 2 to 3 is saved together with the delayed panel, so a completion during a
    // pause is not lost.
    EXPECT_EQ(s.pref("unlockedLevels"), 3);
}

TEST(LevelScreenFlow, AdRequestsComeInOrderAroundTheClicks) {
    // The level's own banner opens the log of each table row, so after() puts it in front and the
    // rows list what follows.
    const Strings started{"banner GamePlay"};
    const auto after = [&](Strings more) {
        Strings all = started;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // "+click" on a line means that a click sound was already playing when the request was made.
    // "inter GamePlay+click" is therefore an ad asked for after the click, and a bare "inter
    // GamePlay" one asked for before it or without one.
    const struct {
        const char* what;
        std::vector<Step> steps;
        Strings calls;
    } cases[] = {
        {"pause clicks first", {Step::Pause}, after({"inter GamePlay+click"})},
        {"resume asks before its click", {Step::Pause, Step::Resume}, after({"inter GamePlay+click", "hideBigBanner"})},
        {"menu from the first pause",
         {Step::Pause, Step::Menu},
         after({"inter GamePlay+click", "hideBigBanner", "hideBigBanner+click", "banner MainMenu"})},
        {"menu from a later pause",
         {Step::Pause, Step::Resume, Step::Pause, Step::Menu},
         after({"inter GamePlay+click", "hideBigBanner", "inter GamePlay+click", "hideBigBanner",
                "inter GamePlay+click", "hideBigBanner+click", "banner MainMenu"})},
        {"restart from a later pause",
         {Step::Pause, Step::Resume, Step::Pause, Step::Restart},
         after({"inter GamePlay+click", "hideBigBanner", "inter GamePlay+click", "hideBigBanner",
                "inter GamePlay+click"})},
        {"restart from the first pause",
         {Step::Pause, Step::Restart},
         after({"inter GamePlay+click", "hideBigBanner"})},
        {"completion and next: the win ad after the click",
         {Step::Complete, Step::Next},
         after({"banner GamePlay", "hideBigBanner", "inter GamePlay+click", "hideBigBanner+click"})},
        {"completion and menu: the win ad before the click",
         {Step::Complete, Step::Menu},
         after({"banner GamePlay", "hideBigBanner", "inter GamePlay", "hideBigBanner", "hideBigBanner+click",
                "banner MainMenu"})},
        {"completion and restart",
         {Step::Complete, Step::Restart},
         after({"banner GamePlay", "hideBigBanner", "inter GamePlay+click"})},
        {"a completion behind a later pause asks twice on the way out",
         {Step::Pause, Step::Resume, Step::Pause, Step::Complete, Step::Menu},
         after({"inter GamePlay+click", "hideBigBanner", "inter GamePlay+click", "hideBigBanner", "inter GamePlay",
                "hideBigBanner", "inter GamePlay+click", "hideBigBanner+click", "banner MainMenu"})},
        {"failure", {Step::Fail}, after({"banner GamePlay", "inter GamePlay"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelScreenWorld s;
        // Evaluated at every write, which puts sounds and ad requests in one order. It is set
        // before load() so that the first banner passes through it as well.
        s.ads->suffix = [&s] { return s.clicksPlaying() ? std::string("+click") : std::string(); };
        s.load({{"levelNumber", 3}});
        s.w.runFor(0.6);  // the level's banner comes half a second in
        for (Step step : c.steps) {
            run(s, step);
            s.w.runFor(0.3);  // the click has ended before the next step
        }
        // The log is read 0.3 s after the last step's frames. A restarted level asks for its
        // banner half a second in, so the restart rows end without a second "banner GamePlay".
        EXPECT_EQ(s.adCalls(), c.calls);
    }

    LevelScreenWorld rated;
    // With one completion already counted, the next one opens the rate-us panel. No suffix is set
    // here, so the lines carry no click mark.
    rated.load({{"CompleteCount", 1}});
    rated.w.runFor(0.6);
    run(rated, Step::Complete);
    rated.w.runFor(0.3);
    run(rated, Step::RateYes);
    EXPECT_EQ(rated.adCalls(), (Strings{"banner GamePlay", "banner GamePlay", "inter GamePlay"}));
}

// The customer in the event follows from the level: level 3 is a male customer's and level 1 a
// female's. Each load of the scene reports a start, so a restart adds another.
TEST(LevelScreenFlow, ProgressionEventsNameTheLevelsCustomerAndStage) {
    LevelScreenWorld s;
    s.load({{"levelNumber", 3}});
    EXPECT_TRUE(s.w.console.has("ByteBrewProgressionEventLevel_3_Started"));
    run(s, Step::Pause);
    run(s, Step::Restart);  // a new load: started again
    run(s, Step::Complete);
    EXPECT_TRUE(s.w.console.has("ByteBrewProgressionEventLevel_3_Completed"));
    run(s, Step::Restart);
    run(s, Step::Fail);
    EXPECT_EQ(s.progression(), (Strings{"Started Male Cutting", "Started Male Cutting", "Completed Male Cutting",
                                        "Started Male Cutting", "Failed Male Cutting"}));
    // The starts are the first load and the two restarts. The one after the completion counts as
    // level 3 because the restart took the number back from 4.
    EXPECT_EQ(s.w.console.count("ByteBrewProgressionEventLevel_3_Started"), 3u);
    // A failure is sent as an event but writes no console line of this kind, unlike a start or a
    // completion.
    EXPECT_FALSE(s.w.console.has("ByteBrewProgressionEventLevel_3_Failed"));

    // A number outside the catalogue reports the level the catalogue really plays.
    LevelScreenWorld fresh;
    // No number is stored, so level 1 is played and reported. Making this second world has reset
    // the process-wide state that `s` relied on, so `s` is not used from here on.
    fresh.load();
    EXPECT_EQ(fresh.progression(), (Strings{"Started Female Cutting"}));
    EXPECT_TRUE(fresh.w.console.has("ByteBrewProgressionEventLevel_1_Started"));
}

TEST(LevelScreenFlow, MoreGamesAndFeedbackOpenTheirLinks) {
    LevelScreenWorld s;
    s.load({{"levelNumber", 1}});
    run(s, Step::Complete);
    s.w.runFor(0.3);
    s.click("Canvas/LevelCompleted/MoreGamesButton");
    // Fatal because back() on an empty list is undefined.
    ASSERT_FALSE(s.w.app->openedUrls().empty());
    EXPECT_EQ(s.w.app->openedUrls().back(), GamePlayValues::MORE_APPS_URL);
    EXPECT_EQ(s.clicksPlaying(), 1u);
    // Lets the click of the first button end; otherwise the count of 0 below would still include
    // it.
    s.w.runFor(0.3);

    s.click("Canvas/LevelCompleted/FeedbackButton");
    // Builds the expected link with the game's own function from the same app values, so the test
    // does not depend on the wording of the mail.
    EXPECT_EQ(s.w.app->openedUrls().back(),
              snipwell::feedbackMailLink(s.w.app->version(), s.w.app->deviceModel(), s.w.app->osDescription()));
    EXPECT_EQ(s.clicksPlaying(), 0u);  // the feedback button makes no click
}

}  // namespace
