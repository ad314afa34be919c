// The haircut levels as they run: the cost of a frame at each tool (the comb passing a strand's
// zones, the scissors sweeping over the locks, the spray and the dryer in their zones), with the
// heaviest single frame, and how fast the built-in player plays a whole level headless.

#include <algorithm>
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>
#include <time.h>

#include "game_runs.h"

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/pointer_input.h"
#include "gameplay/autoplay/autoplayer.h"
#include "screens/level_outcome.h"

namespace {

/// This thread's processor time: what the level costs, apart from other work on a busy machine.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// The name of the tool the player holds, or "".
std::string held(bench::LevelRun& run) {
    engine::GameObject* o = run.world().system<engine::PointerInput>().pressedObject();
    return o ? o->name() : "";
}

// Frames while the built-in player works `tool` (seeds 1 and 3 pick the two variants of a level).
void BM_HaircutFrameWhileWorking(benchmark::State& state, int level, uint64_t seed, const char* tool) {
    bench::LevelRun l(level, seed);
    l.startPlayer();
    while (held(l) != tool && l.world().time().unscaledTime < 300.0) l.app().step();
    if (held(l) != tool) {
        state.SkipWithError("the player never took the tool");
        return;
    }
    double heaviest = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        l.app().step();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        heaviest = std::max(heaviest, s);
    }
    state.counters["heaviest_us"] = heaviest * 1e6;
}
#define HAIRCUT_FRAME(name, level, seed, tool) \
    BENCHMARK_CAPTURE(BM_HaircutFrameWhileWorking, name, level, seed, tool)->Iterations(180)->UseManualTime()
HAIRCUT_FRAME(long_spray, 1, 1, "WaterSprayBottle");
HAIRCUT_FRAME(long_comb, 1, 1, "Comb");
HAIRCUT_FRAME(long_scissors, 1, 1, "Scissors");
HAIRCUT_FRAME(long_dryer, 1, 1, "HairDryer");
HAIRCUT_FRAME(curly_comb, 1, 3, "Comb");
HAIRCUT_FRAME(curly_scissors, 1, 3, "Scissors");
HAIRCUT_FRAME(mop_comb, 3, 1, "Comb");
HAIRCUT_FRAME(mop_scissors, 3, 1, "Scissors");
HAIRCUT_FRAME(quiff_comb, 3, 3, "Comb");
HAIRCUT_FRAME(quiff_scissors, 3, 3, "Scissors");

// A whole level, start to complete panel, as simulated seconds per wall second.
void BM_HaircutAutoplay(benchmark::State& state) {
    double simulated = 0, wall = 0, cpu = 0;
    for (auto _ : state) {
        bench::LevelRun l(static_cast<int>(state.range(0)), static_cast<uint64_t>(state.range(1)));
        l.startPlayer();
        const double c0 = threadSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        while (snipwell::currentLevelOutcome() != snipwell::LevelOutcome::Completed &&
               l.world().time().unscaledTime < 900.0)
            l.app().step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(seconds);
        wall += seconds;
        cpu += threadSeconds() - c0;
        simulated += l.world().time().unscaledTime;
        if (snipwell::currentLevelOutcome() != snipwell::LevelOutcome::Completed)
            state.SkipWithError("the level was not completed");
    }
    state.counters["simulated_s_per_wall_s"] = simulated / wall;
    state.counters["simulated_s_per_cpu_s"] = simulated / cpu;
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HaircutAutoplay)
    ->Args({1, 1})
    ->Args({1, 3})
    ->Args({3, 1})
    ->Args({3, 3})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

}  // namespace
