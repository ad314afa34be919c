// What the live event pane costs a frame of level 5 (the built-in player shaving): not installed,
// installed and hidden, and shown while the services write to the log. Hidden it must cost what
// no pane costs: it is a disabled component and reads nothing.

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "game_runs.h"

#include "engine/app/application.h"
#include "engine/core/world.h"
#include "platform/devtools/event_pane.h"
#include "platform/event_log.h"

namespace {

void BM_Level5FrameWithEventPane(benchmark::State& state) {
    bench::LevelRun level(5, 1);
    engine::World& world = level.world();
    snipwell::EventPane* pane = nullptr;
    if (state.range(0) > 0) {
        pane = snipwell::EventPane::install(world, snipwell::EventLog::pathIn(level.app().options().dataDir));
        if (!pane) {
            state.SkipWithError("the event pane's type is not registered");
            return;
        }
        if (state.range(0) == 2) pane->setPlace(snipwell::EventPane::Place::Bottom);
    }
    level.startPlayer();
    for (int i = 0; i < 60; ++i) level.app().step();
    bench::ThreadAllocationScope allocations;
    for (auto _ : state) level.app().step();
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Level5FrameWithEventPane)
    ->ArgName("pane")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(120)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
