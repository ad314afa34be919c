// Cold start to the main menu's first frame, headless, with every outside service answering at
// once: the program's own work from making the application to the first frame of "UIMainMenu".
// The splash's, start-up scene's and ad's own waits count simulated time, so they cost only the
// frames they span.

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "game_registry.h"

#include "engine/app/application.h"
#include "engine/app/console.h"
#include "engine/core/process_state.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "platform/sandbox/sandbox.h"
#include "platform/simulated_platform.h"

namespace {

constexpr const char* kInstant = R"({
  "admob": {"latency": 0, "initLatency": 0, "showSeconds": 0.1},
  "max": {"latency": 0, "initLatency": 0, "showSeconds": 0.1},
  "consent": {"latency": 0}, "firebase": {"latency": 0}, "remoteConfig": {"latency": 0},
  "messaging": {"latency": 0}, "appsflyer": {"latency": 0}, "bytebrew": {"initLatency": 0},
  "review": {"latency": 0}})";

void BM_ColdStartToMainMenu(benchmark::State& state) {
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("snipwell-startup-bench-" + std::to_string(getpid()));
    double frames = 0, simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dataDir);
        engine::ProcessState::resetAll();
        state.ResumeTiming();
        engine::RunOptions o;
        o.assetsDir = SNIPWELL_ASSETS_DIR;
        o.dataDir = dataDir;
        o.seed = 1;
        std::vector<std::string> errors;
        snipwell::PlatformOptions p;
        p.sandbox = snipwell::parseSandbox(kInstant, SNIPWELL_ASSETS_DIR, errors);
        p.assetsDir = SNIPWELL_ASSETS_DIR;
        auto app = std::make_unique<engine::Application>(bench::gameRegistryWithMonetization(), o);
        app->console().setEcho(false);
        auto platform = std::make_unique<snipwell::SimulatedPlatform>(app->world(), dataDir, app->console(), p);
        app->prefs().setInt("TermsShown", 1);  // a later launch: no terms panel waiting for a person
        if (auto error = app->start()) throw std::runtime_error(*error);
        int n = 0;
        while (app->world().scenes().activeScene().name != "UIMainMenu" && n < 60 * 60) {
            app->step();
            ++n;
        }
        app->step();  // the menu's first frame
        frames += n + 1;
        simulated += app->world().time().unscaledTime;
        if (app->world().scenes().activeScene().name != "UIMainMenu") state.SkipWithError("the menu was not reached");
        state.PauseTiming();
        platform.reset();
        app.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dataDir);
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ColdStartToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

}  // namespace
