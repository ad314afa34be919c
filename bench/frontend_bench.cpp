// Drawing a frame of the shave level's screen in a real SDL window: CPU time per frame and the
// process's memory with the window open. Needs a display; without one run it under Xvfb:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build-rel/bench/frontend_bench
// The scene is laid out like the shave level (salon, customer, a 344-hair beard, foam and
// after-shave patches, five tools, the level's buttons and texts), so the figures do not wait
// for the level's own scene file.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include "alloc_counter.h"
#include "game_registry.h"

#include "engine/app/application.h"
#include "engine/app/headless_app.h"
#include "engine/assets/assets.h"
#include "engine/assets/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/base/console.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "frontend/sdl/mix_format.h"
#include "frontend/sdl/mixer_backend.h"
#include "frontend/sdl/scene_renderer.h"
#include "frontend/sdl/text_renderer.h"
#include "frontend/sdl/texture_cache.h"
#include "frontend/skyline_packer.h"
#include "gameplay/autoplay/autoplayer.h"
#include "platform/test_ads/ad_screen.h"
#include "platform/test_ads/test_ad_overlay.h"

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

// The GamePlay scene on a level (5 unless told) as the game runs it, with a data folder of its own
// that goes with it.
class RealLevel {
public:
    explicit RealLevel(const char* dataFolder, int number = 5)
        : data_(std::filesystem::temp_directory_path() / dataFolder), app_(bench::gameRegistry(), options(data_)) {
        app_.console().setEcho(false);
        app_.prefs().setInt("levelNumber", number);
    }
    ~RealLevel() { std::filesystem::remove_all(data_); }
    RealLevel(const RealLevel&) = delete;
    RealLevel& operator=(const RealLevel&) = delete;
    engine::Application& app() { return app_; }

private:
    static engine::RunOptions options(const std::filesystem::path& data) {
        std::filesystem::remove_all(data);
        engine::RunOptions o;
        o.assetsDir = SNIPWELL_ASSETS_DIR;
        o.dataDir = data;
        o.scene = "GamePlay";
        o.seed = 1;
        return o;
    }

    std::filesystem::path data_;
    engine::Application app_;
};

// Bytes of heap in use (glibc's count; 0 elsewhere).
double heapInUse() {
#if defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
#else
    return 0.0;
#endif
}

constexpr double kMiB = 1024.0 * 1024.0;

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
        RealLevel level("snipwell-frontend-bench");
        engine::Application& app = level.app();
        if (auto error = app.start()) {
            state.SkipWithError(error->c_str());
            return;
        }
        app.world().system<gameplay::Autoplayer>().start();
        for (int i = 0; i < 120; ++i) app.step();
        drawWorld(state, SDL_RENDERER_ACCELERATED, app.world(), app.console());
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

namespace {

// A whole frame of the window on the real level 5, as the game's loop runs it: the game's step,
// the sound backend's update, drawing and presenting. Idle (the level open, nobody touching it)
// and shaving (the built-in player at work). Counts the heap allocations of each frame: the game
// step's, and the front end's (sound, drawing, presenting), the latter also for the frames alone
// that met no picture or text line for the first time. And what the game adds to the memory of an
// empty window, in stages (run one benchmark per process for those figures:
// --benchmark_filter=BM_WindowFrameLevel5/shaving:0):
//   loaded_rss_MiB    the front end made and the scene started (scene_heap_MiB of it the scene's heap,
//                     once the files it was parsed from are freed)
//   drawing_rss_MiB   then the frames (pictures, texts, sounds; texture_MiB the textures' pixels)
//   added_rss_MiB     both; added_file_rss_MiB of it pages of files (code of the libraries first
//                     used), added_heap_MiB the heap in use (the software renderer's textures too)
// BM_WindowFrameOtherLevels measures the same on levels 1 to 4, the built-in player playing their
// first 2.5 s or not. BM_WindowFrameLevel5Ads: the idle level 5 with a test banner at the top (ad:0)
// or a full-screen test ad over it as well (ad:1), each against the goals of the plain frame:
//   figure / goal     wall ms per frame with the ad up / the same frame without it, measured
//                     first in the same window (met: within 10 %, the machine's noise; a
//                     full-screen ad draws nothing of the game, so it comes in well under)
//   steady_allocs_goal, added_rss_goal_MiB   no steady front-end allocation, under 10 MiB added
//   met               all three
enum class AdUp { None, Banner, FullScreen };
void windowFrame(benchmark::State& state, int levelNumber, bool shaving, AdUp ads = AdUp::None) {
    // Sound as in the game when the machine has a device; the dummy driver stands in otherwise.
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    const bool audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && frontend::openMixer();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    {
        Window w(SDL_RENDERER_ACCELERATED);
        if (!w.renderer) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        // The empty window, and the same window once it has drawn a textured triangle: the driver's
        // textured path (compiled shaders and the like) costs every window that shows a picture.
        for (int i = 0; i < 10; ++i) {
            SDL_RenderClear(w.renderer);
            SDL_RenderPresent(w.renderer);
        }
        const long emptyKb = statusKb("VmRSS:");
        {
            SDL_Texture* one = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
            const Uint32 white = 0xffffffff;
            SDL_UpdateTexture(one, nullptr, &white, 4);
            const SDL_Vertex v[3] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                                     {{64, 0}, {255, 255, 255, 255}, {1, 0}},
                                     {{0, 64}, {255, 255, 255, 255}, {0, 1}}};
            for (int i = 0; i < 10; ++i) {
                SDL_RenderClear(w.renderer);
                SDL_RenderGeometry(w.renderer, one, v, 3, nullptr, 0);
                SDL_RenderPresent(w.renderer);
            }
            SDL_DestroyTexture(one);
        }
        const long warmKb = statusKb("VmRSS:");
        const long warmFileKb = statusKb("RssFile:");
        const double warmHeap = heapInUse();

        RealLevel level("snipwell-frontend-bench-frame", levelNumber);
        engine::Application& app = level.app();
        frontend::SceneRenderer renderer(w.renderer, SNIPWELL_ASSETS_DIR, app.console());
        app.app().setTextMetrics(&renderer.texts());
        frontend::MixerBackend* sound = nullptr;
        if (audio) {
            auto backend = std::make_unique<frontend::MixerBackend>(SNIPWELL_ASSETS_DIR, app.console());
            sound = backend.get();
            app.world().system<engine::AudioMixer>().setBackend(std::move(backend));
        }
        const double heapBefore = heapInUse();
        if (auto error = app.start()) {
            state.SkipWithError(error->c_str());
            return;
        }
        // The scene's own heap: the parsed files are freed on another thread, give it a moment.
        for (int ms = 0; ms < 2000 && app.world().scenes().releasedSources() == 0; ++ms)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const double sceneHeap = heapInUse() - heapBefore;
        const long loadedKb = statusKb("VmRSS:");
        if (shaving) app.world().system<gameplay::Autoplayer>().start();

        struct Allocations {
            uint64_t step = 0, frontEnd = 0, steadyFrontEnd = 0, steadyFrames = 0;
        };
        auto frame = [&](Allocations& counted) {
            const bench::AllocationScope stepping;
            app.step();
            counted.step += stepping.count();
            const size_t pictures = renderer.textures().loadedCount(), lines = renderer.texts().cachedLines();
            const bench::AllocationScope drawing;
            if (sound) sound->update();
            renderer.draw(app.world());
            SDL_RenderPresent(w.renderer);
            counted.frontEnd += drawing.count();
            if (pictures == renderer.textures().loadedCount() && lines == renderer.texts().cachedLines()) {
                counted.steadyFrontEnd += drawing.count();
                ++counted.steadyFrames;
            }
        };
        // Past loading and first draws; shaving, to where the machine is on the beard.
        Allocations ignored;
        for (int i = 0; i < (shaving ? 60 : 240); ++i) frame(ignored);
        const auto wallMs = [&](Allocations& counted) {
            const auto t0 = std::chrono::steady_clock::now();
            frame(counted);
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        };
        const auto median = [](std::vector<double>& v) {
            std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
            return v.empty() ? 0.0 : v[v.size() / 2];
        };
        std::vector<double> plainMs, adMs;
        plainMs.reserve(static_cast<size_t>(state.max_iterations));
        adMs.reserve(static_cast<size_t>(state.max_iterations));
        if (ads != AdUp::None) {
            for (int i = 0; i < static_cast<int>(state.max_iterations); ++i) plainMs.push_back(wallMs(ignored));
            auto screen =
                std::make_shared<snipwell::AdScreen>(true, [&app] { return app.world().time().unscaledTime; });
            snipwell::TestAdOverlay::install(app.world(), screen);
            screen->showView(
                "banner", {"AppLovin MAX", "Banner", "bench-banner", 320, 50, snipwell::AdScreen::Anchor::Top, 1, {}});
            if (ads == AdUp::FullScreen)
                screen->present({"AppLovin MAX", "Interstitial", "bench-inter", "GamePlay", false, 0.0, 1e9, false},
                                [] {});
            for (int i = 0; i < 60; ++i) frame(ignored);
        }

        Allocations counted;
        uint64_t frames = 0;
        size_t maxBatches = 0;
        const bench::AllocationScope all;
        for (auto _ : state) {
            if (ads == AdUp::None)
                frame(counted);
            else
                adMs.push_back(wallMs(counted));
            ++frames;
            maxBatches = std::max(maxBatches, renderer.stats().batches);
        }
        const auto perFrame = [](uint64_t n, uint64_t of) {
            return static_cast<double>(n) / static_cast<double>(std::max<uint64_t>(of, 1));
        };

        state.counters["allocs_per_frame"] = perFrame(all.count(), frames);
        state.counters["game_step_allocs_per_frame"] = perFrame(counted.step, frames);
        state.counters["frontend_allocs_per_frame"] = perFrame(counted.frontEnd, frames);
        state.counters["frontend_steady_allocs_per_frame"] = perFrame(counted.steadyFrontEnd, counted.steadyFrames);
        state.counters["first_use_frames"] = static_cast<double>(frames - counted.steadyFrames);
        state.counters["sound"] = sound ? 1.0 : 0.0;
        state.counters["batches"] = static_cast<double>(renderer.stats().batches);
        state.counters["max_batches"] = static_cast<double>(maxBatches);
        state.counters["items"] = static_cast<double>(renderer.stats().items);
        state.counters["empty_window_rss_MiB"] = static_cast<double>(emptyKb) / 1024.0;
        state.counters["warm_window_rss_MiB"] = static_cast<double>(warmKb) / 1024.0;
        state.counters["loaded_rss_MiB"] = static_cast<double>(loadedKb - warmKb) / 1024.0;
        state.counters["scene_heap_MiB"] = sceneHeap / kMiB;
        state.counters["drawing_rss_MiB"] = static_cast<double>(statusKb("VmRSS:") - loadedKb) / 1024.0;
        state.counters["texture_MiB"] = static_cast<double>(renderer.textures().textureBytes()) / kMiB;
        state.counters["pictures"] = static_cast<double>(renderer.textures().loadedCount());
        state.counters["atlas_pages"] = static_cast<double>(renderer.textures().atlasPages());
        state.counters["own_textures"] = static_cast<double>(renderer.textures().ownTextures());
        state.counters["added_rss_MiB"] = static_cast<double>(statusKb("VmRSS:") - warmKb) / 1024.0;
        // Of which pages of files (code and data of the libraries first used) and the heap in use.
        state.counters["added_file_rss_MiB"] = static_cast<double>(statusKb("RssFile:") - warmFileKb) / 1024.0;
        state.counters["added_heap_MiB"] = (heapInUse() - warmHeap) / kMiB;
        if (ads != AdUp::None) {
            constexpr double kRssGoalMiB = 10.0, kNoise = 1.1;
            const double figure = median(adMs), goal = median(plainMs);
            const double steady = perFrame(counted.steadyFrontEnd, counted.steadyFrames);
            state.counters["figure"] = figure;
            state.counters["goal"] = goal;
            state.counters["steady_allocs_goal"] = 0;
            state.counters["added_rss_goal_MiB"] = kRssGoalMiB;
            state.counters["met"] =
                figure <= goal * kNoise && steady == 0 && state.counters["added_rss_MiB"] < kRssGoalMiB ? 1.0 : 0.0;
        }
        app.app().setTextMetrics(nullptr);
        app.world().system<engine::AudioMixer>().setBackend(nullptr);
    }
    if (audio) Mix_CloseAudio();
    TTF_Quit();
    SDL_Quit();
}
// Idle: ten seconds of the open level. Shaving: from 1 s to 2.5 s, the machine cutting hairs.
void BM_WindowFrameLevel5(benchmark::State& state) {
    windowFrame(state, 5, state.range(0) != 0);
}
BENCHMARK(BM_WindowFrameLevel5)->ArgName("shaving")->Arg(0)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFrameLevel5)->ArgName("shaving")->Arg(1)->Iterations(90)->Unit(benchmark::kMillisecond);
void BM_WindowFrameLevel5Ads(benchmark::State& state) {
    windowFrame(state, 5, false, state.range(0) != 0 ? AdUp::FullScreen : AdUp::Banner);
}
BENCHMARK(BM_WindowFrameLevel5Ads)->ArgName("ad")->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond);
void BM_WindowFrameOtherLevels(benchmark::State& state) {
    windowFrame(state, static_cast<int>(state.range(0)), state.range(1) != 0);
}
BENCHMARK(BM_WindowFrameOtherLevels)
    ->ArgNames({"level", "playing"})
    ->ArgsProduct({{1, 2, 3, 4}, {0}})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFrameOtherLevels)
    ->ArgNames({"level", "playing"})
    ->ArgsProduct({{1, 2, 3, 4}, {1}})
    ->Iterations(90)
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Sounds started, changed and stopped as a tool at work does, through SDL_mixer's dummy device
// unless the machine has one: the heap allocations per sound once its clip is loaded.
void BM_MixerPlayStop(benchmark::State& state) {
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || !frontend::openMixer()) {
        state.SkipWithError("no audio device, not even the dummy one");
        return;
    }
    {
        engine::Console console;
        console.setEcho(false);
        frontend::MixerBackend mixer(SNIPWELL_ASSETS_DIR, console);
        const engine::AudioClip cut{"scissor", "audio/scissor.ogg", 0.6f};
        const engine::AudioClip loop{"click", "audio/click.ogg", 0.15f};
        mixer.playOneShot(1, cut, 1.0f, false);
        mixer.play(2, loop, true, 1.0f, false);
        mixer.stop(1);
        mixer.stop(2);
        engine::VoiceId next = 10;
        uint64_t sounds = 0;
        const bench::AllocationScope all;
        for (auto _ : state) {
            const engine::VoiceId a = next++, b = next++;
            mixer.play(a, loop, true, 0.8f, false);
            mixer.playOneShot(b, cut, 1.0f, false);
            mixer.setVolume(a, 0.5f);
            mixer.pause(a);
            mixer.resume(a);
            mixer.update();
            mixer.stop(a);
            if (b % 8 == 1) mixer.stop(b);  // the rest run out on their own, or lose their channel
            sounds += 2;
        }
        state.counters["allocs_per_sound"] = static_cast<double>(all.count()) / static_cast<double>(sounds);
        state.counters["voices"] = static_cast<double>(mixer.activeVoices());
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
BENCHMARK(BM_MixerPlayStop);

// Choosing the order a frame's new pictures are packed in: the cost a screen's first frame pays
// for a tighter page, for as many pictures as level 5's first frame loads, as many as are ever
// reordered, and many more (only the first ones are swapped).
void BM_AtlasPackingOrder(benchmark::State& state) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(4, 400);
    std::vector<std::pair<int, int>> sizes;
    for (int64_t i = 0; i < state.range(0); ++i) sizes.emplace_back(side(random), side(random));
    for (auto _ : state) benchmark::DoNotOptimize(frontend::SkylinePacker::packingOrder(sizes, 1024));
}
BENCHMARK(BM_AtlasPackingOrder)->Arg(18)->Arg(32)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
