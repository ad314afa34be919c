#include "engine/app/application.h"

#include <chrono>
#include <cstdlib>
#include <system_error>

#include "engine/app/headless_app.h"
#include "engine/assets/assets.h"
#include "engine/base/console.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/input/script_driver.h"
#include "engine/prefs/disk_writer.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tweens.h"

namespace engine {

std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "snipwell";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "snipwell";
    return std::filesystem::current_path() / "snipwell-data";
}

namespace {
uint64_t clockSeed() {
    return static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}
}  // namespace

Application::Application(const TypeRegistry& registry, RunOptions options, AppFactory makeApp)
    : options_(std::move(options)), console_(std::make_unique<Console>()) {
    if (options_.dataDir.empty()) options_.dataDir = defaultDataDir();
    if (!options_.logFile.empty() && !console_->openLogFile(options_.logFile))
        console_->error("cannot open the log file '" + options_.logFile + "'");
    const uint64_t seed = options_.seed.value_or(clockSeed());
    app_ = makeApp ? makeApp(*console_, seed) : std::make_unique<HeadlessApp>(*console_, seed);
    writer_ = std::make_unique<DiskWriter>();
    prefs_ = std::make_unique<Prefs>(options_.dataDir / "prefs.json", *console_);
    // Opening (and any repair it makes) is written before the first frame; from then on the frames
    // never wait for the disk.
    prefs_->writeThrough(writer_.get());
    clock_ = options_.headless ? std::unique_ptr<Clock>(std::make_unique<FixedStepClock>())
                               : std::unique_ptr<Clock>(std::make_unique<RealTimeClock>());
    world_ = std::make_unique<World>(registry, WorldServices{console_.get(), app_.get(), prefs_.get(), writer_.get()});
    // A fixed-step run goes as fast as the machine: its wall clock starts at the system time and
    // follows the run's time, so hours and seconds gates behave as they would in real time and a
    // replay sees the same elapsed times.
    if (options_.headless) app_->followRunTime(app_->utcMilliseconds());
}

Application::~Application() {
    // The world's components may still use the services while they are torn down.
    world_.reset();
}

void Application::setClock(std::unique_ptr<Clock> clock) {
    clock_ = std::move(clock);
}

std::optional<std::string> Application::start() {
    // A broken manifest is reported and leaves the library empty; scenes naming its assets then
    // fail to load with a message of their own.
    world_->system<Assets>().loadManifest(options_.assetsDir / "manifest.json");
    if (!options_.script.empty())
        if (auto error = playInputScriptFile(*world_, options_.script)) return *error;
    SceneManager& scenes = world_->scenes();
    if (!scenes.loadBuildOrder(options_.assetsDir)) return scenes.lastError();
    const std::string first = options_.scene.empty() ? scenes.buildOrder().front() : options_.scene;
    if (scenes.buildIndexOf(first) < 0) return "unknown scene '" + first + "'";
    if (auto error = scenes.loadNow(first)) return *error;
    // Made with the first scene rather than when a panel first scales in, mid-play.
    world_->system<Tweens>();
    return std::nullopt;
}

bool Application::step() {
    const Time& t = world_->time();
    if (options_.frames && t.frameCount >= *options_.frames) return false;
    // A small tolerance: a fixed step of 1/60 does not add up to whole seconds exactly.
    if (options_.seconds && t.unscaledTime >= *options_.seconds - 1e-9) return false;
    if (app_->quitRequested()) return false;
    const double dt = clock_->nextFrameSeconds();
    if (options_.headless) app_->setRunTime(t.unscaledTime + dt);
    world_->frame(dt);
    return true;
}

int Application::run() {
    if (auto error = start()) {
        console_->error(*error);
        return 1;
    }
    while (step()) {
    }
    // The run is over: its last frames' writes are on disk before the exit status is.
    prefs_->flush();
    return app_->exitStatus();
}

}  // namespace engine
