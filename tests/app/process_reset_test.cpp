// Every process-wide value of the game goes back to its first value on ProcessState::resetAll(),
// which runs before every test: the managers' static instances, the level flags, the eyes' shared
// target, the clock's world, the level screen's signals and hook, and the installed ByteBrew.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/button_script.h"
#include "core/game_play_values.h"
#include "core/level_signals.h"
#include "core/register_core_types.h"
#include "core/sound_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/process_state.h"
#include "gameplay/face/eye_ball_testing.h"
#include "gameplay/hints/hint_cutting_manager.h"
#include "gameplay/presentation/real_time.h"
#include "gameplay/register_gameplay_types.h"
#include "platform/simulated_bytebrew.h"
#include "screens/register_screen_types.h"
#include "screens/ui_main_menu.h"
#include "screens/uin_controller.h"
#include "services/bytebrew/bytebrew.h"
#include "support/test_world.h"

namespace {

using snipwell::GamePlayValues;

// Moves the game's process-wide values away from their first state, calls the reset once and
// checks each of them. The world is loaded and stepped first, because the clock needs a `RealTime`
// component that has run and the signals need the Marker object. The reset happens while the world
// and its managers are still alive, so an instance found empty afterwards was not emptied by the
// destruction of its object.
TEST(ProcessReset, EveryProcessWideValueOfTheGameStartsAfresh) {
    testing_support::TestWorld w{[](engine::TypeRegistry& r) {
        snipwell::registerCoreTypes(r);
        gameplay::registerGameplayTypes(r);
        snipwell::registerScreenTypes(r);
    }};
    // An empty string means that the text loaded without an error. The assertion matters because
    // Marker is looked up and dereferenced further down.
    ASSERT_EQ(w.loadText(R"({"objects": [{"name": "Marker", "active": false}, {"name": "Clock",
        "components": [{"type": "RealTime"}]}]})"),
              "");
    // Lets the clock advance past zero.
    w.frames(2);
    engine::GameObject& o = w.world->createObject("Managers");
    snipwell::UINController::instance = o.addComponent<snipwell::UINController>();
    snipwell::SoundController::instance = o.addComponent<snipwell::SoundController>();
    snipwell::ButtonScript::instance = o.addComponent<snipwell::ButtonScript>();
    gameplay::HintCuttingManager::Instance = o.addComponent<gameplay::HintCuttingManager>();
    gameplay::EyeBallTesting::target = &o;
    GamePlayValues::isGamePaused = true;
    GamePlayValues::islevelCompleted = true;
    GamePlayValues::isLevelFailed = true;
    snipwell::LevelSignals::connect(*w.world->findByPath("Marker"), {});
    snipwell::UIMainMenu::interstitialAdsShown = 4;
    snipwell::ByteBrew::install(std::make_shared<snipwell::SimulatedByteBrew>(nullptr, w.console));
    // Without this, the last check would also pass for a clock that had never moved.
    ASSERT_GT(gameplay::RealTime::time(), 0.0);

    engine::ProcessState::resetAll();

    EXPECT_FALSE(snipwell::UINController::instance);
    EXPECT_FALSE(snipwell::SoundController::instance);
    EXPECT_FALSE(snipwell::ButtonScript::instance);
    EXPECT_FALSE(gameplay::HintCuttingManager::Instance);
    EXPECT_EQ(gameplay::EyeBallTesting::target.get(), nullptr);
    EXPECT_FALSE(GamePlayValues::isGamePaused);
    EXPECT_FALSE(GamePlayValues::islevelCompleted);
    EXPECT_FALSE(GamePlayValues::isLevelFailed);
    std::string why;
    // Only the refusal is checked; the reason written to `why` is left open.
    EXPECT_FALSE(snipwell::LevelSignals::showActivityComplete(why));
    EXPECT_EQ(*snipwell::UIMainMenu::interstitialAdsShown, 0);
    // The shared pointer made above was a temporary, so the test holds no reference of its own to
    // the installed object.
    EXPECT_EQ(snipwell::ByteBrew::installed(), nullptr);
    EXPECT_EQ(gameplay::RealTime::time(), 0.0);
}

}  // namespace
