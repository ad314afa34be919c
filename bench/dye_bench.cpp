// The dye levels as they run: the cost of the heaviest frames (the brush's strokes over the locks,
// the shower's lather ticks, the dryer) and how fast the built-in player plays a whole level
// headless.

#include <algorithm>
#include <chrono>
#include <numeric>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <time.h>

#include "game_runs.h"

#include "engine/app/application.h"
#include "engine/core/world.h"
#include "screens/level_outcome.h"

namespace {

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The heaviest frame of the play. A seeded run replays exactly, so frame i does the same work in
// every iteration: each frame's cost is its least CPU time over the iterations (what the machine's
// other work added drops out), and the heaviest of those is reported with its number. The first
// frame (the variant wakes, hundreds of objects start) and the frame that completes the level
// (the level screen saves the progress to disk) are one-offs of loading and leaving, reported apart.
void BM_DyeHeaviestFrame(benchmark::State& state) {
    std::vector<double> cost;  // least CPU seconds per frame, over the iterations
    for (auto _ : state) {
        bench::LevelRun level(static_cast<int>(state.range(0)), static_cast<uint64_t>(state.range(1)));
        level.startPlayer();
        double total = 0;
        for (size_t frame = 0; !level.completed() && level.world().time().unscaledTime < 900.0; ++frame) {
            const double t0 = threadSeconds();
            level.app().step();
            const double t = threadSeconds() - t0;
            total += t;
            if (frame >= cost.size()) cost.push_back(t);
            cost[frame] = std::min(cost[frame], t);
        }
        state.SetIterationTime(total);
        if (!level.completed()) state.SkipWithError("the level was not completed");
    }
    if (cost.size() < 3) return;
    const auto heaviest = std::max_element(cost.begin() + 1, cost.end() - 1);
    state.counters["heaviest_frame_us"] = *heaviest * 1e6;
    state.counters["heaviest_frame_no"] = static_cast<double>(heaviest - cost.begin() + 1);
    state.counters["mean_frame_us"] =
        std::accumulate(cost.begin() + 1, cost.end() - 1, 0.0) / static_cast<double>(cost.size() - 2) * 1e6;
    state.counters["starting_frame_us"] = cost.front() * 1e6;
    state.counters["completing_frame_us"] = cost.back() * 1e6;
}
BENCHMARK(BM_DyeHeaviestFrame)
    ->Args({2, 1})
    ->Args({2, 3})
    ->Args({4, 1})
    ->Args({4, 3})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();

// Frames while the built-in player strokes the locks with the brush (the first tool).
void BM_DyeFrameWhileBrushing(benchmark::State& state) {
    bench::LevelRun level(static_cast<int>(state.range(0)), 1);
    level.startPlayer();
    for (int i = 0; i < 120; ++i) level.app().step();  // the player has taken the brush
    for (auto _ : state) level.app().step();
}
BENCHMARK(BM_DyeFrameWhileBrushing)->Arg(2)->Arg(4)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true);

// The whole level, start to complete panel, as simulated seconds per wall second.
void BM_DyeAutoplay(benchmark::State& state) {
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        bench::LevelRun level(static_cast<int>(state.range(0)), static_cast<uint64_t>(state.range(1)));
        level.startPlayer();
        const auto t0 = std::chrono::steady_clock::now();
        while (!level.completed() && level.world().time().unscaledTime < 900.0) level.app().step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(seconds);
        wall += seconds;
        simulated += level.world().time().unscaledTime;
        if (!level.completed()) state.SkipWithError("the level was not completed");
    }
    state.counters["simulated_s_per_wall_s"] = simulated / wall;
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DyeAutoplay)
    ->Args({2, 1})
    ->Args({2, 3})
    ->Args({4, 1})
    ->Args({4, 3})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

}  // namespace
