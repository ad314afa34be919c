// Start-up costs of the game's "GamePlay" scene: parsing its files, and tearing down a world that
// holds it, as a process ends.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/register_core_types.h"
#include "engine/app/headless_app.h"
#include "engine/assets/assets.h"
#include "engine/base/console.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/json_position.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/scene_files.h"
#include "engine/scene/scene_limits.h"
#include "engine/scene/scene_loader.h"
#include "gameplay/register_gameplay_types.h"
#include "screens/register_screen_types.h"

namespace {

// Reads the files whole before any timing starts, so the parse benchmark measures work on strings
// in memory and no disk access.
std::vector<std::string> gamePlayTexts() {
    std::vector<std::string> texts;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(SNIPWELL_ASSETS_DIR) / "scenes")) {
        const std::string name = entry.path().filename().string();
        // The walk is recursive, but the test looks only at the immediate parent folder:
        // scenes/levels/a.json is kept, scenes/levels/old/a.json is not, and GamePlay.json is
        // taken at whatever depth it lies.
        if (entry.path().extension() != ".json" ||
            (entry.path().parent_path().filename() != "levels" && name != "GamePlay.json"))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        texts.push_back(text.str());
    }
    return texts;
}

// GamePlay.json and every level file it includes. Arg 0: as scene loads parse them; arg 1: the
// full parser alone, with its depth guard, for comparison.
void BM_ParseGamePlayFiles(benchmark::State& state) {
    const std::vector<std::string> texts = gamePlayTexts();
    size_t bytes = 0;
    for (const auto& t : texts) bytes += t.size();
    // One iteration parses the whole set, so the reported time is for all the files together, not
    // for one.
    for (auto _ : state)
        for (const auto& text : texts) {
            // Declared inside the loop, so freeing each parsed tree is part of the measured time
            // in both modes.
            nlohmann::json doc;
            if (state.range(0) == 0) {
                std::string error;
                if (!engine::parseSceneText(text, "bench", doc, error)) state.SkipWithError(error.c_str());
            } else {
                // The scan's result is not otherwise used; DoNotOptimize keeps the compiler from
                // dropping the call and its cost. Malformed text makes the parse below throw,
                // where the scene reader returns false and fills in the error.
                benchmark::DoNotOptimize(engine::firstTooDeep(text, engine::scene_limits::kJsonDepth));
                doc = nlohmann::json::parse(text);
            }
            benchmark::DoNotOptimize(doc);
        }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
    state.counters["files"] = static_cast<double>(texts.size());
    state.SetLabel(state.range(0) == 0 ? "scene reader" : "full parser");
}
BENCHMARK(BM_ParseGamePlayFiles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Holds what each loaded world points to: the console, the app and the preferences. A world from
// load() must therefore be destroyed before this object, as the benchmark does within each
// iteration.
struct GamePlayWorld {
    GamePlayWorld() {
        engine::registerEngineTypes(registry);
        snipwell::registerCoreTypes(registry);
        gameplay::registerGameplayTypes(registry);
        snipwell::registerScreenTypes(registry);
        console.setEcho(false);
        // The process id gives runs going on at the same time a folder each, so neither removes
        // the other's preferences.
        dir = std::filesystem::temp_directory_path() / ("snipwell-teardown-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        prefs = std::make_unique<engine::Prefs>(dir / "prefs.json", console);
        prefs->setInt("levelNumber", 5);
    }
    // Members are destroyed only after this body has run, so without the explicit reset the
    // preferences would outlive the folder that holds their file.
    ~GamePlayWorld() {
        prefs.reset();
        std::filesystem::remove_all(dir);
    }
    GamePlayWorld(const GamePlayWorld&) = delete;
    GamePlayWorld& operator=(const GamePlayWorld&) = delete;
    // Builds a new world on each call and hands it to the caller. A failure throws before the
    // commit, so a partly built scene is never returned.
    std::unique_ptr<engine::World> load() {
        auto world = std::make_unique<engine::World>(registry, engine::WorldServices{&console, &app, prefs.get()});
        // An empty result means success here; anything else is treated as a failure.
        if (!world->system<engine::Assets>().loadManifest(SNIPWELL_ASSETS_DIR "/manifest.json").empty())
            throw std::runtime_error("cannot read the asset manifest");
        // Loaded as the scene manager loads it, but with the parsed files freed at once.
        engine::SceneLoader loader(*world, SNIPWELL_ASSETS_DIR "/scenes");
        engine::StagedScene staged = loader.buildFile(SNIPWELL_ASSETS_DIR "/scenes/GamePlay.json");
        if (!staged.ok()) throw std::runtime_error(staged.error);
        loader.commit(std::move(staged));
        world->frame(1.0 / 60);
        return world;
    }
    engine::TypeRegistry registry;
    engine::Console console;
    // Must stay below console: members are initialised in declaration order, and this one is
    // constructed from it.
    engine::HeadlessApp app{console, 1};
    std::filesystem::path dir;
    std::unique_ptr<engine::Prefs> prefs;
};

// Destroying a world holding the whole GamePlay scene, every hook run, as a process ends.
void BM_TearDownGamePlayWorld(benchmark::State& state) {
    GamePlayWorld game;
    size_t objects = 0;
    // Only the teardown is timed: loading and counting happen while the clock is paused. The
    // explicit reset puts the destruction after ResumeTiming and leaves nothing to destroy at the
    // end of the scope.
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<engine::World> world = game.load();
        objects = world->objectCount();
        state.ResumeTiming();
        world.reset();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_TearDownGamePlayWorld)->Unit(benchmark::kMillisecond);

}  // namespace
