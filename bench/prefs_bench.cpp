// What a level completion's preference writes cost: three setters outside a frame (three atomic
// writes with syncs) against the same three inside one frame (one write at its end). Runs in the
// temporary folder, so the numbers are that disk's.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/console.h"
#include "engine/prefs/prefs.h"

namespace {

struct Store {
    std::filesystem::path dir;
    engine::Console console;
    std::unique_ptr<engine::Prefs> prefs;
    Store() {
        std::string pattern = (std::filesystem::temp_directory_path() / "snipwell-prefs-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        dir = pattern;
        console.setEcho(false);
        prefs = std::make_unique<engine::Prefs>(dir / "prefs.json", console);
    }
    ~Store() {
        prefs.reset();
        std::filesystem::remove_all(dir);
    }
};

void completeLevel(engine::Prefs& prefs, int32_t n) {
    prefs.setInt("levelNumber", n);
    prefs.setInt("unlockedLevels", n);
    prefs.setInt("coins", n * 10);
}

void BM_CompletionOutsideAFrame(benchmark::State& state) {
    Store store;
    int32_t n = 0;
    for (auto _ : state) completeLevel(*store.prefs, ++n);
}
BENCHMARK(BM_CompletionOutsideAFrame)->Unit(benchmark::kMillisecond);

void BM_CompletionInOneFrame(benchmark::State& state) {
    Store store;
    int32_t n = 0;
    for (auto _ : state) {
        const engine::Prefs::FrameScope frame(store.prefs.get());
        completeLevel(*store.prefs, ++n);
    }
}
BENCHMARK(BM_CompletionInOneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
