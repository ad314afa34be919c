// The project's gameplay scene as a player meets it: every panel's buttons are on screen and on top
// while the panel is up, and a whole run driven by an input script pauses, resumes, restarts,
// completes and leaves the level, with the progression events in the analytics event log.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/level_manager.h"
#include "core/level_signals.h"
#include "core/register_core_types.h"
#include "engine/app/application.h"
#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/pointer_input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "platform/event_log.h"
#include "platform/simulated_platform.h"
#include "screens/level_screen_world.h"
#include "screens/register_screen_types.h"
#include "services/bytebrew/bytebrew.h"
#include "support/linked_assets.h"
#include "support/test_world.h"

namespace {

using level_screen_test::LevelScreenWorld;
using Strings = std::vector<std::string>;

// Collects the buttons of a whole subtree, parents before children and the root included, without
// asking whether they are active. The walk is held in a std::function because it has to call
// itself.
std::vector<engine::GameObject*> buttonsUnder(engine::GameObject& root) {
    std::vector<engine::GameObject*> out;
    std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& o) {
        if (o.getComponent<engine::Button>()) out.push_back(&o);
        for (const auto& c : o.children()) walk(*c);
    };
    walk(root);
    return out;
}

/// What a press at the centre of `target` lands on.
engine::GameObject* pressAt(LevelScreenWorld& s, const engine::GameObject& target) {
    // The target gives only the position; the answer is whatever the pointer test finds there, so
    // anything lying over the target is returned in its place.
    const engine::Vec3 p = target.transform().position();
    const engine::Vec2 pixels = engine::Camera::mainView(*s.w.world).worldToScreen(p);
    return s.w.world->system<engine::PointerInput>().hitTest(pixels);
}

// Tests a panel's buttons in two ways: all corners of the image inside the view, and a press at
// the centre reaching the button itself rather than something drawn over it.
void expectButtonsOnScreenAndOnTop(LevelScreenWorld& s, const std::string& root) {
    const auto buttons = buttonsUnder(s.object(root));
    // Without this check a panel that lost its buttons would pass, as the loop would have nothing
    // to look at.
    EXPECT_FALSE(buttons.empty()) << root;
    for (engine::GameObject* b : buttons) {
        SCOPED_TRACE(b->path());
        for (const engine::Vec2 corner : b->getComponent<engine::Image>()->worldCorners()) {
            // The view is centred on the origin, so a corner may be at most 9.6 units to either
            // side and 5.4 up or down.
            EXPECT_LE(std::abs(corner.x), 9.6f);
            EXPECT_LE(std::abs(corner.y), 5.4f);
        }
        EXPECT_EQ(pressAt(s, *b), b);
    }
}

TEST(GamePlayScene, EveryPanelIsCentredWithItsButtonsOnScreenAndOnTop) {
    LevelScreenWorld playing;
    playing.load({{"levelNumber", 3}});
    expectButtonsOnScreenAndOnTop(playing, "Canvas/GamePlay");
    const engine::Vec3 pause = playing.object("Canvas/GamePlay/PauseButton").transform().position();
    const engine::Vec3 sound = playing.object("Canvas/GamePlay/SoundButton").transform().position();
    EXPECT_TRUE(pause.x < -8 && pause.y > 4) << "the pause button sits in the top left corner";
    EXPECT_TRUE(sound.x > 8 && sound.y > 4) << "the sound toggle sits in the top right corner";

    // Each row opens its panel the way the game does. The last two rows make the same call: the
    // stored count of 1 is what brings up the rate-us panel instead of the completed one.
    const struct {
        const char* panel;
        std::vector<std::pair<const char*, int>> prefs;
        std::function<void(LevelScreenWorld&)> open;
    } cases[] = {
        {"Canvas/GamePaused", {}, [](LevelScreenWorld& s) { s.click("Canvas/GamePlay/PauseButton"); }},
        {"Canvas/LevelFailed", {}, [](LevelScreenWorld&) { snipwell::GamePlayValues::isLevelFailed = true; }},
        {"Canvas/LevelCompleted", {}, [](LevelScreenWorld& s) { s.ui().OnGameCompleteCall(); }},
        {"Canvas/RateUsPanel", {{"CompleteCount", 1}}, [](LevelScreenWorld& s) { s.ui().OnGameCompleteCall(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        // Each panel gets a new world, so one that is still open cannot cover the next.
        LevelScreenWorld s;
        for (const auto& [k, v] : c.prefs) s.w.prefs->setInt(k, v);
        s.load({{"levelNumber", 3}});
        c.open(s);
        s.w.runFor(0.5);  // the panel has slid in
        ASSERT_TRUE(s.active(c.panel));
        // The comparison is exact: the slide has to end on the centre itself, not merely near it.
        EXPECT_EQ(s.object(c.panel).transform().position(), (engine::Vec3{0, 0, 0}));
        expectButtonsOnScreenAndOnTop(s, c.panel);
        // The backdrop keeps the level's own controls from being pressed under the panel.
        EXPECT_EQ(pressAt(s, s.object("Canvas/GamePlay/SoundButton")), &s.object("Canvas/BgPanel"));
    }
}

// The variants are built only when their level is played: each must build cleanly when it is.
TEST(GamePlayScene, EveryVariantOfEveryLevelBuildsWhenActivated) {
    LevelScreenWorld s;
    s.load({{"levelNumber", 1}});
    const auto* catalogue = s.w.world->findByPath("LevelManager")->getComponent<snipwell::LevelManager>();
    ASSERT_NE(catalogue, nullptr);
    ASSERT_EQ(catalogue->Levels.size(), 5u);
    // Lines from loading the scene are dropped, so the final check judges just what building the
    // variants logged.
    s.w.console.clear();
    for (const snipwell::LevelThings& level : catalogue->Levels)
        for (const engine::ObjectRef& ref : level.RandomLevels) {
            ASSERT_NE(ref.get(), nullptr);
            engine::GameObject& variant = *ref.get();
            SCOPED_TRACE(variant.path());
            if (!variant.activeSelf()) {  // the one the catalogue picked is built already
                EXPECT_NE(variant.pendingContent(), nullptr);
                // Activation is what builds a variant: its pending content is there before this
                // line and gone after it, replaced by children and components.
                variant.setActive(true);
            }
            EXPECT_EQ(variant.pendingContent(), nullptr);
            EXPECT_GT(variant.childCount(), 0u);
            EXPECT_FALSE(variant.components().empty());
            // Switched off again so that it is not still running while the next variant is built.
            variant.setActive(false);
        }
    for (const auto& line : s.w.console.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// The two signals run on different timings. By 1.1 seconds the marker is gone but the level is not
// yet complete; by 2.1 seconds the celebration has led to the completed panel and the level number
// has gone from 1 to 2.
TEST(GamePlayScene, AnActivitysMarkerAndCelebrationCompleteTheLevel) {
    LevelScreenWorld s;
    s.load({{"levelNumber", 1}});
    // What an activity raises after a tool and after its last one.
    std::string why;
    // The call fills `why` when it fails, and the message is built after the call, so a failure
    // prints the reason.
    EXPECT_TRUE(snipwell::LevelSignals::showActivityComplete(why)) << why;
    EXPECT_TRUE(snipwell::LevelSignals::showCelebration(why)) << why;
    EXPECT_TRUE(s.active("Canvas/ActivityComplete"));
    EXPECT_TRUE(s.active("Canvas/Celebration"));
    s.w.runFor(1.1);
    EXPECT_FALSE(s.active("Canvas/ActivityComplete"));
    EXPECT_FALSE(s.active("Canvas/LevelCompleted"));
    s.w.runFor(1.0);
    EXPECT_TRUE(s.active("Canvas/LevelCompleted"));
    EXPECT_EQ(s.pref("levelNumber"), 2);
    s.w.runFor(0.5);
    EXPECT_EQ(s.w.world->system<engine::AudioMixer>().isAudible("level_complete"), true);
}

// ---- a whole run, as `snipwell --headless --scene GamePlay --script FILE` makes it ----

constexpr const char* kScript =
    R"(# pause, resume, pause again and restart, finish the level, leave, come back through the menus, leave
{"at": 1.0, "click": "Canvas/GamePlay/PauseButton"}
{"at": 2.0, "click": "Canvas/GamePaused/ResumeButton"}
{"at": 3.0, "click": "Canvas/GamePlay/PauseButton"}
{"at": 4.0, "click": "Canvas/GamePaused/RestartButton"}
{"at": 5.0, "click": "Levels/Level3/PlaceholderVariant/PlaceholderFinishButton"}
{"at": 8.0, "click": "Canvas/LevelCompleted/MenuButton"}
{"at": 9.0, "click": "Canvas/GamePanel/PlayButton"}
{"at": 12.0, "click": "Canvas/Boy"}
{"at": 12.5, "click": "Canvas/Levels/Level4"}
{"at": 15.0, "click": "Canvas/GamePlay/PauseButton"}
{"at": 16.0, "click": "Canvas/GamePaused/MenuButton"}
)";

// Plain copies of what a run left behind, so two runs can be compared after their applications are
// gone.
struct RunResult {
    Strings scenes;
    Strings eventLines;
    int levelNumber = 0;
    int unlockedLevels = 0;
    bool consoleErrors = false;
};

// Makes one complete run in the given folder: saves the starting prefs, plays the script, then
// gathers scenes, levels and events. Process-wide state is reset at both ends, so a second run in
// the same process starts like the first.
RunResult runScripted(const testing_support::TempDir& data) {
    level_screen_test::resetProcessState();
    std::ofstream(data.path() / "level.jsonl") << kScript;
    {
        // The block ends this Prefs before the application starts on the same folder, so two of
        // them do not hold the file at once.
        engine::Console console;
        console.setEcho(false);
        engine::Prefs prefs(data.path() / "prefs.json", console);
        prefs.setInt("levelNumber", 3);
        prefs.setInt("unlockedLevels", 3);
    }
    engine::TypeRegistry registry;
    engine::registerEngineTypes(registry);
    level_screen_test::registerGameTypes(registry);
    engine::RunOptions options;
    // The script presses a finish button that belongs to the placeholder variant of level 3, so
    // these assets and the starting level must stay in step with it.
    options.assetsDir = testing_support::placeholderLevel3Assets(data.path());
    options.dataDir = data.path();
    // A fixed seed keeps random choices the same from run to run, which the repeat test relies on.
    options.seed = 7;
    options.scene = "GamePlay";
    options.script = data.path() / "level.jsonl";
    // The last scripted press is at 16.0, which leaves one second for the menu scene to load and
    // be recorded.
    options.seconds = 17.0;

    RunResult result;
    engine::Application app(registry, options);
    app.console().setEcho(false);
    {
        // The platform uses the application's world and console, so it lives in an inner block and
        // is gone before the event file is read below.
        snipwell::SimulatedPlatform platform(app.world(), app.options().dataDir, app.console());
        snipwell::ByteBrew::InitializeByteBrew();
        // Subscribed before the run starts, so the opening scene is recorded too, and held in
        // `watch` until the run is over.
        engine::Connection watch = app.world().scenes().sceneLoaded.subscribe(
            [&](const engine::SceneInfo& scene) { result.scenes.push_back(scene.name); });
        EXPECT_EQ(app.run(), 0);
    }
    for (const auto& line : app.console().lines())
        if (line.level == engine::LogLevel::Error) {
            result.consoleErrors = true;
            ADD_FAILURE() << line.text;
        }
    result.levelNumber = app.prefs().getInt("levelNumber");
    result.unlockedLevels = app.prefs().getInt("unlockedLevels");
    std::ifstream events(snipwell::EventLog::pathIn(data.path()));
    for (std::string line; std::getline(events, line);) result.eventLines.push_back(line);
    level_screen_test::resetProcessState();
    return result;
}

TEST(GamePlayScene, AScriptedRunPausesResumesRestartsAndLeavesWithItsEventsLogged) {
    testing_support::TempDir data;
    const RunResult run = runScripted(data);
    EXPECT_FALSE(run.consoleErrors);
    // The second GamePlay is the restart at 4.0. The menu button at 8.0 leads to the main menu,
    // the next presses go through both selection scenes into level 4, and the press at 16.0 leaves
    // it.
    EXPECT_EQ(run.scenes, (Strings{"GamePlay", "GamePlay", "UIMainMenu", "VehicleSelectionScene", "UILevelSelection",
                                   "GamePlay", "UIMainMenu"}));
    // The run starts at 3 and finishing that level moves both values to 4; leaving level 4
    // unfinished changes neither.
    EXPECT_EQ(run.levelNumber, 4);
    EXPECT_EQ(run.unlockedLevels, 4);

    // Events are split so that each order can be checked by itself. Level 3 reports two starts,
    // one from the first load and one from the restart, then its completion; the last start
    // belongs to level 4.
    Strings progression, lifecycle;
    for (const std::string& text : run.eventLines) {
        const nlohmann::json line = nlohmann::json::parse(text);
        ASSERT_EQ(line.at("service"), "bytebrew");
        const std::string event = line.at("event");
        const std::string state = std::string(line.at("initialized") ? "initialised" : "not initialised") + ", " +
                                  line.at("outcome").get<std::string>();
        if (event == "NewProgressionEvent") {
            const auto& p = line.at("parameters");
            progression.push_back(p.at("progressionType").get<std::string>() + " " +
                                  p.at("environment").get<std::string>() + " " + p.at("stage").get<std::string>() +
                                  " (" + state + ")");
        } else {
            lifecycle.push_back(event + " (" + state + ")");
        }
    }
    // The app starts ByteBrew as the level's first frame runs; its start event comes too early.
    EXPECT_EQ(progression,
              (Strings{"Started Male Cutting (not initialised, dropped)", "Started Male Cutting (initialised, sent)",
                       "Completed Male Cutting (initialised, sent)", "Started Male Dyeing (initialised, sent)"}));
    EXPECT_EQ(lifecycle,
              (Strings{"InitializeByteBrew (not initialised, started)",
                       "InitializationFinished (initialised, succeeded)", "NewCustomEvent (initialised, sent)"}));
}

// The raw event lines are compared, so a field that differs between runs, such as a real time of
// day, would make this fail. Each run has its own folder, so neither reads the other's prefs or
// events.
TEST(GamePlayScene, TheSameScriptGivesTheSameRun) {
    testing_support::TempDir first, second;
    const RunResult a = runScripted(first);
    const RunResult b = runScripted(second);
    EXPECT_EQ(a.eventLines, b.eventLines);
    EXPECT_EQ(a.scenes, b.scenes);
}

}  // namespace
