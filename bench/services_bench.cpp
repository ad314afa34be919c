// What the simulated outside services cost a frame while idle (installed, nothing due): the
// difference between the two benchmarks must stay under a microsecond.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/app/headless_app.h"
#include "engine/base/console.h"
#include "engine/core/world.h"
#include "engine/reflect/type_registry.h"
#include "platform/simulated_platform.h"

namespace {

// The setup both benchmarks share: a headless world of 100 named objects with no platform
// attached, so that the two timings differ only by what the platform adds to a frame. The world is
// given pointers to the console and the app, hence both are made before it.
struct Fixture {
    Fixture() {
        engine::registerEngineTypes(registry);
        console.setEcho(false);
        app = std::make_unique<engine::HeadlessApp>(console, 1);
        world = std::make_unique<engine::World>(registry, engine::WorldServices{&console, app.get(), nullptr});
        for (int i = 0; i < 100; ++i) world->createObject("Object" + std::to_string(i));
        // The process id keeps two runs at the same time from sharing, and deleting, one
        // directory.
        dataDir = std::filesystem::temp_directory_path() / ("snipwell-services-bench-" + std::to_string(getpid()));
    }
    ~Fixture() {
        // The platform was built on the world, so it has to go first; the directory follows once
        // both are gone.
        platform.reset();
        world.reset();
        std::filesystem::remove_all(dataDir);
    }
    engine::TypeRegistry registry;
    engine::Console console;
    std::unique_ptr<engine::HeadlessApp> app;
    std::unique_ptr<engine::World> world;
    std::filesystem::path dataDir;
    std::unique_ptr<snipwell::SimulatedPlatform> platform;
};

void BM_FrameWithoutServices(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) f.world->frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameWithoutServices);

void BM_FrameWithEveryServiceIdle(benchmark::State& state) {
    Fixture f;
    f.platform = std::make_unique<snipwell::SimulatedPlatform>(*f.world, f.dataDir, f.console);
    for (int i = 0; i < 10; ++i) f.world->frame(1.0 / 60.0);  // the pump joins the frame
    // Timing starts after the ten frames above, so one-off work in them is not counted.
    for (auto _ : state) f.world->frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameWithEveryServiceIdle);

}  // namespace
