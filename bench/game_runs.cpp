/*
 * Launches the game inside the benchmark process, either straight into a stored level or from
 * start-up towards the main menu. Both launches keep one order: application, simulated platform
 * over its world and console, preferences, then start(), whose error becomes an exception. The
 * caller then steps frames, and teardown takes the platform before the application.
 */
#include "game_runs.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "game_registry.h"

#include "engine/app/application.h"
#include "engine/base/console.h"
#include "engine/core/process_state.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "gameplay/autoplay/autoplayer.h"
#include "platform/sandbox/sandbox.h"
#include "platform/simulated_platform.h"
#include "screens/level_outcome.h"

namespace bench {

namespace {

constexpr const char* kInstant = R"({
  "admob": {"latency": 0, "initLatency": 0, "showSeconds": 0.1},
  "max": {"latency": 0, "initLatency": 0, "showSeconds": 0.1},
  "consent": {"latency": 0}, "firebase": {"latency": 0}, "remoteConfig": {"latency": 0},
  "messaging": {"latency": 0}, "appsflyer": {"latency": 0}, "bytebrew": {"initLatency": 0},
  "review": {"latency": 0}})";

}  // namespace

void freshInstall(const std::filesystem::path& dataDir) {
    std::filesystem::remove_all(dataDir);
    engine::ProcessState::resetAll();
}

LevelRun::LevelRun(int level, uint64_t seed) {
    static int runs = 0;
    // The pid keeps benchmark processes apart and the counter keeps runs within one process apart:
    // the second run of process 4321 gets "snipwell-bench-level-4321-2".
    dataDir_ = std::filesystem::temp_directory_path() /
               ("snipwell-bench-level-" + std::to_string(getpid()) + "-" + std::to_string(++runs));
    freshInstall(dataDir_);
    engine::RunOptions o;
    o.assetsDir = SNIPWELL_ASSETS_DIR;
    o.dataDir = dataDir_;
    o.scene = "GamePlay";
    o.seed = seed;
    app_ = std::make_unique<engine::Application>(gameRegistry(), o);
    app_->console().setEcho(false);
    platform_ = std::make_unique<snipwell::SimulatedPlatform>(app_->world(), dataDir_, app_->console());
    app_->prefs().setInt("levelNumber", level);
    if (auto error = app_->start()) throw std::runtime_error(*error);
}

LevelRun::~LevelRun() {
    // Ending can still write to the data folder, so it precedes the removal.
    end();
    std::filesystem::remove_all(dataDir_);
}

engine::World& LevelRun::world() {
    return app_->world();
}

gameplay::Autoplayer& LevelRun::startPlayer() {
    auto& player = world().system<gameplay::Autoplayer>();
    player.start();
    return player;
}

bool LevelRun::completed() const {
    // The outcome is process-wide, not read through app_, so this can still be asked after end().
    return snipwell::currentLevelOutcome() == snipwell::LevelOutcome::Completed;
}

bool LevelRun::done() const {
    return completed() || app_->world().time().unscaledTime >= 900.0;
}

void LevelRun::end() {
    // The platform was built on the application's world, so it goes first. Resetting an empty
    // pointer does nothing, which lets the destructor repeat an explicit end().
    platform_.reset();
    app_.reset();
}

// Takes dataDir as it finds it: the caller runs freshInstall() first for a fresh launch.
ColdStart::ColdStart(const std::filesystem::path& dataDir) {
    engine::RunOptions o;
    o.assetsDir = SNIPWELL_ASSETS_DIR;
    o.dataDir = dataDir;
    o.seed = 1;
    std::vector<std::string> errors;
    snipwell::PlatformOptions p;
    p.sandbox = snipwell::parseSandbox(kInstant, SNIPWELL_ASSETS_DIR, errors);
    p.assetsDir = SNIPWELL_ASSETS_DIR;
    app_ = std::make_unique<engine::Application>(gameRegistryWithMonetization(), o);
    app_->console().setEcho(false);
    platform_ = std::make_unique<snipwell::SimulatedPlatform>(app_->world(), dataDir, app_->console(), p);
    app_->prefs().setInt("TermsShown", 1);  // a later launch: no terms panel waiting for a person
    if (auto error = app_->start()) throw std::runtime_error(*error);
}

ColdStart::~ColdStart() {
    end();
}

bool ColdStart::runToMainMenu() {
    const auto atMenu = [&] { return app_->world().scenes().activeScene().name == "UIMainMenu"; };
    // The cap ends a launch that never reaches the menu. If the menu becomes active in frame 200,
    // the loop stops there and frames() ends at 201.
    while (!atMenu() && frames_ < 60 * 60) {
        app_->step();
        ++frames_;
    }
    app_->step();  // the menu's first frame
    ++frames_;
    return atMenu();
}

engine::World& ColdStart::world() {
    return app_->world();
}

void ColdStart::end() {
    platform_.reset();
    app_.reset();
}

}  // namespace bench
