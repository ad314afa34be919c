// The shave level as it runs: the cost and the heap allocations of a frame while the machine and
// then the razor sweep the beard, and how fast the built-in player plays the whole level headless.
// Seed 1 plays the full beard, seed 3 the moustache and goatee.

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "game_runs.h"

#include "engine/app/application.h"
#include "engine/core/world.h"
#include "gameplay/autoplay/autoplayer.h"
#include "screens/level_outcome.h"

namespace {

// Frames while the built-in player sweeps the machine over the beard (the first tool), after it
// has taken the machine and made its first cuts.
void BM_Level5FrameWhileShaving(benchmark::State& state) {
    bench::LevelRun level(5, static_cast<uint64_t>(state.range(0)));
    engine::World& world = level.world();
    level.startPlayer();
    for (int i = 0; i < 60; ++i) level.app().step();  // the player has taken the machine
    const size_t objectsBefore = world.objectCount();
    bench::ThreadAllocationScope allocations;  // the frames' own (see BM_Level5AllocationsWhileShaving)
    for (auto _ : state) level.app().step();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.count()) / frames;
    state.counters["objects_added_per_frame"] =
        (static_cast<double>(world.objectCount()) - static_cast<double>(objectsBefore)) / frames;
}
BENCHMARK(BM_Level5FrameWhileShaving)->Arg(1)->Arg(3)->Iterations(120)->Repetitions(5)->ReportAggregatesOnly(true);

// The heap allocations of a run of frames.
struct FrameAllocations {
    double frames = 0, allocated = 0, worst = 0, allocating = 0;
    void add(double n) {
        frames += 1;
        allocated += n;
        worst = std::max(worst, n);
        allocating += n > 0 ? 1 : 0;
    }
};

// Heap allocations per frame over every frame of the machine, the foam and the razor, from the
// frame the player first holds the machine until it takes the plucker. Tool changes included:
// none of these frames may allocate. Counted on the thread that runs the frames; what other
// threads allocate meanwhile (the scene's parsed files freed in the background) is shown apart.
void BM_Level5AllocationsWhileShaving(benchmark::State& state) {
    FrameAllocations shaving;
    double elsewhere = 0;
    for (auto _ : state) {
        bench::LevelRun level(5, static_cast<uint64_t>(state.range(0)));
        engine::World& world = level.world();
        gameplay::Autoplayer& player = level.startPlayer();
        // Until the player takes the machine; then until it lets go of the razor (the third tool).
        while (player.presses() < 1 && world.time().unscaledTime < 60.0) level.app().step();
        for (int i = 0; i < 10; ++i) level.app().step();  // the first strokes are planned and under way
        while (player.presses() < 4 && world.time().unscaledTime < 600.0) {
            bench::AllocationScope all;
            bench::ThreadAllocationScope frame;
            level.app().step();
            const auto n = static_cast<double>(frame.count());
            shaving.add(n);
            elsewhere += static_cast<double>(all.count()) - n;
        }
        if (player.presses() < 4) state.SkipWithError("the razor was never finished");
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = shaving.allocated / std::max(1.0, shaving.frames);
    state.counters["worst_frame_allocs"] = shaving.worst;
    state.counters["frames_allocating"] = shaving.allocating / runs;
    state.counters["frames"] = shaving.frames / runs;
    state.counters["other_threads_allocs"] = elsewhere / runs;
    if (shaving.allocating > 0) state.SkipWithError("a frame while shaving allocated");
}
BENCHMARK(BM_Level5AllocationsWhileShaving)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

// The rest of the level, counted the same way (on the frames' thread): the plucker (from the
// frame the player takes it) and the after-shave, where no frame may allocate either, and the
// frame the level is completed in (progress saved, the result reported, the customer's portrait
// taken) on its own.
void BM_Level5AllocationsAfterShaving(benchmark::State& state) {
    FrameAllocations plucker, afterShave;
    double completing = 0;
    for (auto _ : state) {
        bench::LevelRun level(5, static_cast<uint64_t>(state.range(0)));
        engine::World& world = level.world();
        gameplay::Autoplayer& player = level.startPlayer();
        while (player.presses() < 4 && world.time().unscaledTime < 600.0) level.app().step();
        while (snipwell::currentLevelOutcome() != snipwell::LevelOutcome::Completed &&
               world.time().unscaledTime < 900.0) {
            const bool plucking = player.presses() < 5;
            bench::ThreadAllocationScope frame;
            level.app().step();
            const auto n = static_cast<double>(frame.count());
            if (snipwell::currentLevelOutcome() == snipwell::LevelOutcome::Completed)
                completing += n;
            else
                (plucking ? plucker : afterShave).add(n);
        }
        if (snipwell::currentLevelOutcome() != snipwell::LevelOutcome::Completed)
            state.SkipWithError("the level was not completed");
    }
    const auto runs = static_cast<double>(state.iterations());
    for (auto [name, span] : {std::pair{"plucker", &plucker}, std::pair{"after_shave", &afterShave}}) {
        const std::string prefix(name);
        state.counters[prefix + "_frames"] = span->frames / runs;
        state.counters[prefix + "_allocs"] = span->allocated / runs;
        state.counters[prefix + "_frames_allocating"] = span->allocating / runs;
        state.counters[prefix + "_worst_frame_allocs"] = span->worst;
    }
    state.counters["completing_frame_allocs"] = completing / runs;
    if (plucker.allocating > 0 || afterShave.allocating > 0)
        state.SkipWithError("a frame of the plucker or the after-shave allocated");
}
BENCHMARK(BM_Level5AllocationsAfterShaving)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole level, start to complete panel, as simulated seconds per wall second.
void BM_Level5Autoplay(benchmark::State& state) {
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        bench::LevelRun level(5, static_cast<uint64_t>(state.range(0)));  // not timed: manual time below
        level.startPlayer();
        const auto t0 = std::chrono::steady_clock::now();
        while (snipwell::currentLevelOutcome() != snipwell::LevelOutcome::Completed &&
               level.world().time().unscaledTime < 900.0)
            level.app().step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(seconds);
        wall += seconds;
        simulated += level.world().time().unscaledTime;
        if (snipwell::currentLevelOutcome() != snipwell::LevelOutcome::Completed)
            state.SkipWithError("the level was not completed");
    }
    state.counters["simulated_s_per_wall_s"] = simulated / wall;
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Level5Autoplay)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

}  // namespace
