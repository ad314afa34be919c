// Cold start to the main menu's first frame, headless, with every outside service answering at
// once: the program's own work from making the application to the first frame of "UIMainMenu".
// The splash's, start-up scene's and ad's own waits count simulated time, so they cost only the
// frames they span.

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "game_runs.h"

#include "engine/core/world.h"

namespace {

void BM_ColdStartToMainMenu(benchmark::State& state) {
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("snipwell-startup-bench-" + std::to_string(getpid()));
    double frames = 0, simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::freshInstall(dataDir);
        state.ResumeTiming();
        bench::ColdStart start(dataDir);
        if (!start.runToMainMenu()) state.SkipWithError("the menu was not reached");
        frames += start.frames();
        simulated += start.world().time().unscaledTime;
        state.PauseTiming();
        start.end();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dataDir);
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ColdStartToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

}  // namespace
