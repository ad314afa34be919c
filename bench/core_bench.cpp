// Costs of the engine core's hot paths: per-component frame dispatch, timed invocation, routine
// resumption and scene loading, the game's own "GamePlay" scene included.

#include <filesystem>
#include <fstream>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/register_core_types.h"
#include "engine/app/headless_app.h"
#include "engine/assets/assets.h"
#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "gameplay/register_gameplay_types.h"
#include "screens/register_screen_types.h"

namespace {

// Carries both kinds of per-frame work the benchmarks drive: update() adds to value on a frame,
// while Tick() counts calls made by name. The two touch separate fields, so ticks tells how many
// invocations fired, whatever the number of frames.
class Ticker : public engine::Component {
public:
    // The registered names are the strings used elsewhere: sceneOf() sets "step" from JSON and
    // BM_InvokeScheduleAndFire invokes "Tick". Renaming one here means renaming it there.
    static void bind(engine::TypeBuilder<Ticker>& t) {
        t.field("step", &Ticker::step);
        t.method("Tick", &Ticker::Tick);
    }
    void Tick() { ++ticks; }
    float step = 1.0f;
    float value = 0.0f;
    int ticks = 0;

protected:
    void update() override { value += step; }
};

class Idle : public engine::Component {
public:
    static void bind(engine::TypeBuilder<Idle>&) {}
};

// The world is built last, once the types are registered, and is declared last, so it is destroyed
// before the registry, console and app it was given. Keep that order when adding members.
struct Fixture {
    Fixture() {
        engine::registerEngineTypes(registry);
        registry.add<Ticker>("Ticker");
        registry.add<Idle>("Idle");
        console.setEcho(false);
        world = std::make_unique<engine::World>(registry, engine::WorldServices{&console, &app, nullptr});
    }
    engine::TypeRegistry registry;
    engine::Console console;
    engine::HeadlessApp app{console, 1};
    std::unique_ptr<engine::World> world;
};

void BM_UpdateDispatch(benchmark::State& state) {
    Fixture f;
    const auto n = static_cast<size_t>(state.range(0));
    for (size_t i = 0; i < n; ++i) {
        auto& o = f.world->createObject("O" + std::to_string(i));
        o.addComponent<Ticker>();
        o.addComponent<Idle>();  // present but without per-frame work: must cost nothing
    }
    // Two untimed frames keep whatever new objects do in their first frames out of the
    // measurement.
    f.world->frame(1.0 / 60);
    f.world->frame(1.0 / 60);
    for (auto _ : state) f.world->frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
    // The flags multiply n by the iterations, divide by the elapsed time and invert the result,
    // giving time per component: 10000 components in a 50 us frame come out as 5 ns.
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000);

// Destroying N objects, each with a component, must cost time linear in N: siblings destroyed one
// by one (in creation order), roots destroyed one by one, and a parent taking its children along.
void BM_DestroyObjects(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    const int shape = static_cast<int>(state.range(1));  // 0 siblings, 1 roots, 2 parent
    for (auto _ : state) {
        state.PauseTiming();
        Fixture f;
        // Shapes 0 and 2 build the same tree and differ only in how it is destroyed; shape 1
        // passes a null parent, which makes every object a root.
        engine::GameObject* parent = shape == 1 ? nullptr : &f.world->createObject("Parent");
        std::vector<engine::GameObject*> made;
        made.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            made.push_back(&f.world->createObject("O", parent));
            made.back()->addComponent<Idle>();
        }
        f.world->frame(1.0 / 60);
        state.ResumeTiming();
        if (shape == 2)
            parent->destroy();
        else
            for (engine::GameObject* o : made) o->destroy();
        // Timed along with the destroy() calls, so that any work they leave to the next frame is
        // counted too.
        f.world->frame(1.0 / 60);
        state.PauseTiming();
        // Frees the world while the clock is stopped. Left to the fixture's destructor, this would
        // run after ResumeTiming() and be charged to the destruction.
        f.world.reset();
        state.ResumeTiming();
    }
    // With linear cost the item rate stays about level from n = 1000 to n = 100000; a rate that
    // falls as n grows shows worse than linear behaviour.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}
BENCHMARK(BM_DestroyObjects)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1, 2}})
    ->ArgNames({"n", "shape"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_InvokeScheduleAndFire(benchmark::State& state) {
    Fixture f;
    auto& o = f.world->createObject("O");
    auto& t = *o.addComponent<Ticker>();
    constexpr int kBatch = 1000;
    // 0: due at once (fires next frame); 1: a real delay of one frame, through the time-ordered heap.
    const float delay = state.range(0) == 0 ? 0.0f : 1.0f / 60.0f;
    f.world->frame(1.0 / 60);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) t.invoke("Tick", delay);
        f.world->frame(1.0 / 60);
    }
    // The last batch may still be pending when the loop ends, so one batch is forgiven: after 10
    // iterations at least 9000 ticks must have been counted.
    if (t.ticks < (static_cast<int>(state.iterations()) - 1) * kBatch) state.SkipWithError("invocations were lost");
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.counters["ns_per_invoke"] =
        benchmark::Counter(kBatch, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InvokeScheduleAndFire)->Arg(0)->Arg(1);

// Never finishes by itself. It keeps a reference to the caller's counter, so that integer must
// stay alive for as long as a frame can resume the routine.
engine::Routine spin(int& resumes, bool timed) {
    for (;;) {
        // Each pass has to await something, or the loop would never hand control back to the
        // frame.
        if (timed)
            co_await engine::wait::seconds(0.0f);
        else
            co_await engine::wait::nextFrame();
        ++resumes;
    }
}

void BM_RoutineResume(benchmark::State& state) {
    Fixture f;
    const bool timed = state.range(0) != 0;
    auto& o = f.world->createObject("O");
    auto& t = *o.addComponent<Ticker>();
    constexpr int kRoutines = 1000;
    int resumes = 0;
    for (int i = 0; i < kRoutines; ++i) t.startRoutine(spin(resumes, timed));
    f.world->frame(1.0 / 60);
    f.world->frame(1.0 / 60);
    for (auto _ : state) f.world->frame(1.0 / 60);
    // Counts one resumption per routine per frame, 1000 for each iteration.
    state.SetItemsProcessed(state.iterations() * kRoutines);
    state.counters["ns_per_resume"] =
        benchmark::Counter(kRoutines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel(timed ? "wait::seconds(0)" : "wait::nextFrame()");
}
BENCHMARK(BM_RoutineResume)->Arg(0)->Arg(1);

// Makes ten groups and fills them with hairs so that groups and hairs together come to the
// requested number, which should be a multiple of ten: 5005 would still give 5000 objects.
std::string sceneOf(int objects) {
    // In these brace lists, a list made up wholly of pairs that start with a string becomes a JSON
    // object and other lists become arrays, so "components" is an array of two objects.
    nlohmann::json hair = {
        {"name", "Hair"}, {"tag", "Hair"}, {"components", {{{"type", "Ticker"}, {"step", 0.5}}, {{"type", "Idle"}}}}};
    nlohmann::json doc;
    doc["templates"]["Hair"] = hair;
    nlohmann::json roots = nlohmann::json::array();
    const int groups = 10;
    for (int g = 0; g < groups; ++g) {
        nlohmann::json group = {{"name", "Group" + std::to_string(g)}, {"position", {g, 0}}};
        group["children"] = nlohmann::json::array();
        // The group itself takes one place: 5000 / 10 - 1 = 499 hairs, and 10 groups of 500 make
        // 5000. Each hair replaces the template's step of 0.5 with its own index, so loading
        // covers field overrides as well as templates.
        for (int i = 0; i < objects / groups - 1; ++i)
            group["children"].push_back({{"template", "Hair"},
                                         {"name", "Hair_" + std::to_string(i)},
                                         {"position", {i * 0.01, g * 0.1}},
                                         {"fields", {{"Ticker", {{"step", i}}}}}});
        roots.push_back(group);
    }
    doc["objects"] = roots;
    return doc.dump();
}

void BM_LoadScene(benchmark::State& state) {
    Fixture f;
    // The text is generated once, outside the clock; build() receives it as text, so parsing is
    // part of each timed load.
    const std::string text = sceneOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::SceneLoader loader(*f.world);
        engine::StagedScene staged = loader.build(text, "bench.json");
        if (!staged.ok()) {
            state.SkipWithError(staged.error.c_str());
            break;
        }
        auto roots = loader.commit(std::move(staged));
        // Empties the world off the clock, so that objects do not pile up and slow later
        // iterations.
        state.PauseTiming();
        for (auto* r : roots) r->destroy();
        f.world->frame(1.0 / 60);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadScene)->Arg(5000)->Unit(benchmark::kMillisecond);

// The game's "GamePlay" scene with everything it includes, loaded as the level selection loads it
// (the scene before it is a small one). Arg 0: the scene as it is. Arg 1: every level holding, besides
// its own, both shave variants, to stand for all five levels written out in full.
struct GamePlayFixture {
    // Works on a copy of the scenes in a temporary folder, because two more scene files are
    // written beside them. The manifest is still read from the original assets.
    GamePlayFixture() {
        engine::registerEngineTypes(registry);
        snipwell::registerCoreTypes(registry);
        gameplay::registerGameplayTypes(registry);
        snipwell::registerScreenTypes(registry);
        console.setEcho(false);
        // The process id keeps benchmark processes running at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() / ("snipwell-scene-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::filesystem::copy(SNIPWELL_ASSETS_DIR "/scenes", dir / "scenes", std::filesystem::copy_options::recursive);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(dir / "scenes" / "Empty.json") << R"({"objects": [{"name": "Nothing"}]})";
        std::ifstream in(dir / "scenes" / "GamePlay.json");
        nlohmann::json full = nlohmann::json::parse(in);
        // Edits the parsed scene in place through references. A level other than Level5 that has
        // three children ends up with five, the two includes coming last.
        for (auto& root : full["objects"])
            if (root["name"] == "Levels")
                for (auto& level : root["children"])
                    if (level["name"] != "Level5")
                        for (const char* variant :
                             {"levels/level5_full_beard.json", "levels/level5_moustache_goatee.json"})
                            level["children"].push_back({{"include", variant}});
        std::ofstream(dir / "scenes" / "GamePlayFull.json") << full.dump(1);
        prefs = std::make_unique<engine::Prefs>(dir / "prefs.json", console);
        prefs->setInt("levelNumber", 5);
        world = std::make_unique<engine::World>(registry, engine::WorldServices{&console, &app, prefs.get()});
        // A non-empty result counts as failure and stops the run before any scene is timed.
        if (!world->system<engine::Assets>().loadManifest(SNIPWELL_ASSETS_DIR "/manifest.json").empty())
            throw std::runtime_error("cannot read the asset manifest");
        world->scenes().setBuildOrder(dir / "scenes", {"Empty", "GamePlay", "GamePlayFull"});
    }
    ~GamePlayFixture() {
        // Members are destroyed only after this body, so without the reset the world would still
        // exist while its folder is deleted.
        world.reset();
        std::filesystem::remove_all(dir);
    }
    engine::TypeRegistry registry;
    engine::Console console;
    engine::HeadlessApp app{console, 1};
    std::filesystem::path dir;
    std::unique_ptr<engine::Prefs> prefs;
    std::unique_ptr<engine::World> world;
};

void BM_LoadGamePlay(benchmark::State& state) {
    GamePlayFixture f;
    const std::string scene = state.range(0) ? "GamePlayFull" : "GamePlay";
    for (auto _ : state) {
        state.PauseTiming();
        // Returns to the small scene off the clock, so each timed load replaces the same contents
        // instead of the previous GamePlay.
        f.world->scenes().loadNow("Empty");
        f.world->frame(1.0 / 60);
        state.ResumeTiming();
        if (auto error = f.world->scenes().loadNow(scene)) {
            state.SkipWithError(error->c_str());
            break;
        }
    }
    // Read with the last loaded scene still in place, which shows how much larger the full variant
    // is.
    state.counters["objects"] = static_cast<double>(f.world->objectCount());
    state.SetLabel(scene);
}
BENCHMARK(BM_LoadGamePlay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
