// Drawing a frame of the shave level's screen in a real SDL window: CPU time per frame and the
// process's memory with the window open. Needs a display; without one run it under Xvfb:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build-rel/bench/frontend_bench
// The scene is laid out like the shave level (salon, customer, a 344-hair beard, foam and
// after-shave patches, five tools, the level's buttons and texts), so the figures do not wait
// for the level's own scene file.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

#include "core/register_core_types.h"
#include "engine/app/application.h"
#include "engine/app/console.h"
#include "engine/app/headless_app.h"
#include "engine/assets/assets.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/scene_loader.h"
#include "frontend/sdl/scene_renderer.h"
#include "gameplay/autoplay/autoplayer.h"
#include "gameplay/register_gameplay_types.h"
#include "screens/register_screen_types.h"

namespace {

std::string shaveLikeScene() {
    std::ostringstream s;
    s << R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "Canvas", "children": [
        {"name": "Background", "components": [{"type": "Image", "sprite": "background_salon", "raycastTarget": false}]},
        {"name": "Chair", "position": [0, -3.4, 0], "components": [{"type": "Image", "sprite": "salon_chair"}]},
        {"name": "Face", "position": [0, 0.4, 0], "components": [{"type": "Image", "sprite": "face_boy"}], "children": [
          {"name": "Eyes", "position": [0, 0.55, 0], "components": [{"type": "Image", "sprite": "eyes_open"}]},
          {"name": "Mouth", "position": [0, -0.95, 0], "components": [{"type": "Image", "sprite": "mouth_neutral"}]},
          {"name": "Beard", "children": [)";
    for (int i = 0; i < 344; ++i) {
        const int row = i / 43, col = i % 43;
        const double x = -1.4 + col * (2.8 / 42), y = -0.2 - row * 0.17 - 0.25 * x * x;
        s << (i ? "," : "") << R"({"name": "Hair_)" << i << R"(", "tag": "BeardHair", "position": [)" << x << ", " << y
          << R"(, 0], "components": [{"type": "Image", "sprite": "beard_hair"}, {"type": "BoxCollider2D", "size": [0.12, 0.3], "isTrigger": true}]})";
    }
    s << R"(]}, {"name": "Foam", "children": [)";
    for (int i = 0; i < 30; ++i)
        s << (i ? "," : "") << R"({"name": "Patch_)" << i << R"(", "position": [)" << (-1.3 + (i % 10) * 0.29) << ", "
          << (-0.4 - (i / 10) * 0.45) << R"(, 0], "components": [{"type": "Image", "sprite": "foam_patch", "enabled": )"
          << (i % 2 ? "true" : "false") << "}]}";
    s << R"(]}]},
        {"name": "Tools", "children": [
          {"name": "ShavingMachine", "position": [-7.5, 1.5, 0], "components": [{"type": "Image", "sprite": "tool_shaving_machine"}]},
          {"name": "Foam", "position": [-7.5, -2, 0], "components": [{"type": "Image", "sprite": "tool_foam_can"}]},
          {"name": "Razor", "position": [7.5, 1.5, 0], "components": [{"type": "Image", "sprite": "tool_razor"}]},
          {"name": "Plucker", "position": [7.5, -2, 0], "components": [{"type": "Image", "sprite": "tool_plucker_open"}]},
          {"name": "AfterShave", "position": [5.5, -2, 0], "components": [{"type": "Image", "sprite": "tool_aftershave"}]}
        ]},
        {"name": "Pause", "position": [-8.8, 4.6, 0], "components": [{"type": "Image", "sprite": "button_pause"}]},
        {"name": "Sound", "position": [8.8, 4.6, 0], "components": [{"type": "Image", "sprite": "sound_on"}]},
        {"name": "Hint", "position": [-6.5, 0.5, 0], "components": [{"type": "Image", "sprite": "hint_hand"}]},
        {"name": "Title", "position": [0, 4.6, 0], "components": [{"type": "Text", "text": "Level 5", "fontSize": 64, "size": [6, 1]}]},
        {"name": "Progress", "position": [0, -5, 0], "components": [{"type": "Text", "text": "Shave the beard!", "fontSize": 40, "size": [8, 0.8]}]}
      ]}
    ]})";
    return s.str();
}

long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return 0;
}

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    explicit Window(Uint32 rendererFlags) {
        window = SDL_CreateWindow("frontend_bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
        if (window) renderer = SDL_CreateRenderer(window, -1, rendererFlags);
    }
    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

void drawScene(benchmark::State& state, Uint32 rendererFlags, const std::string& scene);

// Draws `world` into a fresh window once per iteration; the first draw (texture loading) is not timed.
void drawWorld(benchmark::State& state, Uint32 rendererFlags, engine::World& world, engine::Console& console) {
    Window w(rendererFlags);
    if (!w.renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    frontend::SceneRenderer renderer(w.renderer, SNIPWELL_ASSETS_DIR, console);
    renderer.draw(world);
    SDL_RenderPresent(w.renderer);
    for (auto _ : state) {
        renderer.draw(world);
        SDL_RenderPresent(w.renderer);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w.renderer, &info);
    state.SetLabel(info.name ? info.name : "?");
    state.counters["items"] = static_cast<double>(renderer.stats().items);
    state.counters["batches"] = static_cast<double>(renderer.stats().batches);
    state.counters["rss_MB"] = static_cast<double>(statusKb("VmRSS:")) / 1024.0;
    state.counters["peak_rss_MB"] = static_cast<double>(statusKb("VmHWM:")) / 1024.0;
}

void drawShaveLevel(benchmark::State& state, Uint32 rendererFlags) {
    drawScene(state, rendererFlags, shaveLikeScene());
}

void drawScene(benchmark::State& state, Uint32 rendererFlags, const std::string& scene) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    {
        engine::TypeRegistry registry;
        engine::registerEngineTypes(registry);
        engine::Console console;
        console.setEcho(false);
        engine::HeadlessApp app(console, 1);
        engine::World world(registry, engine::WorldServices{&console, &app, nullptr});
        world.system<engine::Assets>().loadManifest(std::string(SNIPWELL_ASSETS_DIR) + "/manifest.json");
        engine::SceneLoader loader(world);
        auto staged = loader.build(scene, "bench.json");
        if (!staged.ok()) {
            state.SkipWithError(staged.error.c_str());
            return;
        }
        loader.commit(std::move(staged));
        world.frame(1.0 / 60.0);
        drawWorld(state, rendererFlags, world, console);
    }
    TTF_Quit();
    SDL_Quit();
}

void BM_DrawShaveLevelAccelerated(benchmark::State& state) {
    drawShaveLevel(state, SDL_RENDERER_ACCELERATED);
}
// The salon background alone: one picture over the whole screen.
void BM_DrawBackgroundOnly(benchmark::State& state) {
    drawScene(state, SDL_RENDERER_ACCELERATED, R"({"objects": [{"name": "Main Camera", "tag": "MainCamera",
        "position": [0, 0, -10], "components": [{"type": "Camera"}]}, {"name": "Background",
        "components": [{"type": "Image", "sprite": "background_salon"}]}]})");
}
BENCHMARK(BM_DrawBackgroundOnly)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The real level 5 of the GamePlay scene, two seconds into the shave (the machine on the beard,
// the built-in player holding it), drawn frame after frame.
void BM_DrawRealLevel5(benchmark::State& state) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    {
        engine::TypeRegistry registry;
        engine::registerEngineTypes(registry);
        snipwell::registerCoreTypes(registry);
        gameplay::registerGameplayTypes(registry);
        snipwell::registerScreenTypes(registry);
        const auto data = std::filesystem::temp_directory_path() / "snipwell-frontend-bench";
        std::filesystem::remove_all(data);
        engine::RunOptions options;
        options.assetsDir = SNIPWELL_ASSETS_DIR;
        options.dataDir = data;
        options.scene = "GamePlay";
        options.seed = 1;
        engine::Application app(registry, options);
        app.console().setEcho(false);
        app.prefs().setInt("levelNumber", 5);
        if (auto error = app.start()) {
            state.SkipWithError(error->c_str());
            return;
        }
        app.world().system<gameplay::Autoplayer>().start();
        for (int i = 0; i < 120; ++i) app.step();
        drawWorld(state, SDL_RENDERER_ACCELERATED, app.world(), app.console());
        std::filesystem::remove_all(data);
    }
    TTF_Quit();
    SDL_Quit();
}
BENCHMARK(BM_DrawRealLevel5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawRealLevel5)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_DrawShaveLevelSoftware(benchmark::State& state) {
    drawShaveLevel(state, SDL_RENDERER_SOFTWARE);
}

// Thread CPU time of the game's thread, and the whole process's (a GL driver may raster on
// threads of its own).
BENCHMARK(BM_DrawShaveLevelAccelerated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawShaveLevelAccelerated)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_DrawShaveLevelSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawShaveLevelSoftware)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

namespace {

// The window's own cost: clearing and presenting an empty frame.
void BM_PresentEmptyFrame(benchmark::State& state) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    {
        Window w(SDL_RENDERER_ACCELERATED);
        if (!w.renderer) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        for (auto _ : state) {
            SDL_SetRenderDrawColor(w.renderer, 10, 20, 30, 255);
            SDL_RenderClear(w.renderer);
            SDL_RenderPresent(w.renderer);
        }
        state.counters["rss_MB"] = static_cast<double>(statusKb("VmRSS:")) / 1024.0;
    }
    SDL_Quit();
}
BENCHMARK(BM_PresentEmptyFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
