/*
 * Runs the game in an SDL window, live or as a capture at a set time. runWindow opens the SDL
 * session first and keeps it alive around run, which builds the application, window, renderer and
 * sound and then loops until something ends it. Each pass injects the input, steps the world and
 * draws the result, in that order, so a frame shows the input that came in before it. Setup order
 * matters, because the locals of run are torn down in reverse.
 */
#include "frontend/window_run.h"

#include <chrono>
#include <memory>
#include <optional>

#include <SDL.h>

#include "engine/app/application.h"
#include "engine/audio/audio_mixer.h"
#include "engine/base/console.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "frontend/desktop_app.h"
#include "frontend/input_recorder.h"
#include "frontend/run_control.h"
#include "frontend/run_game.h"
#include "frontend/sdl/event_translator.h"
#include "frontend/sdl/game_window.h"
#include "frontend/sdl/mixer_backend.h"
#include "frontend/sdl/scene_renderer.h"
#include "frontend/sdl/sdl_session.h"
#include "frontend/sdl/text_renderer.h"

namespace frontend {

namespace {

// Without a working vsync, a real-time loop still leaves the machine some rest between frames.
constexpr double kMinFrameSeconds = 1.0 / 150.0;

// With no recording asked for, the recorder stays empty and add and stamp do nothing, so the loop
// calls them unconditionally.
class Recording {
public:
    // False means only that a requested recording could not be opened; the error is already on the
    // console by then.
    bool open(const FrontEndOptions& fe, engine::Console& console) {
        if (fe.record.empty()) return true;
        std::string error;
        recorder_ = InputRecorder::open(fe.record, error);
        if (!recorder_) console.error(error);
        return recorder_.has_value();
    }
    void add(const InputAction& a) {
        if (recorder_) recorder_->add(a);
    }
    void stamp(double t) {
        if (recorder_) recorder_->stamp(t);
    }

private:
    std::optional<InputRecorder> recorder_;
};

int run(const engine::TypeRegistry& registry, engine::RunOptions options, const FrontEndOptions& fe,
        SdlSession& session) {
    const bool capture = fe.at.has_value();
    options.headless = false;
    engine::Application app(registry, options, [](engine::Console& console, uint64_t seed) {
        return std::unique_ptr<engine::HeadlessApp>(std::make_unique<DesktopApp>(console, seed));
    });
    if (fe.prepare) fe.prepare(app);
    engine::Console& console = app.console();
    if (capture) app.setClock(std::make_unique<engine::FixedStepClock>());

    std::string error;
    WindowSettings settings;
    settings.width = fe.width;
    settings.height = fe.height;
    // A capture runs on the fixed step: frames as fast as they can be drawn, not at the display's pace.
    settings.vsync = !capture;
    std::unique_ptr<GameWindow> window = GameWindow::open(settings, error);
    if (!window) {
        console.error(error);
        return 1;
    }
    SceneRenderer renderer(window->renderer(), options.assetsDir, console);
    // Texts are measured in the font the window draws them with, for as long as it draws.
    app.app().setTextMetrics(&renderer.texts());
    // Declared after the renderer, so on every return it clears the pointer before the renderer
    // that holds the texts is destroyed, while the application still exists.
    struct MetricsReset {
        engine::HeadlessApp& device;
        ~MetricsReset() { device.setTextMetrics(nullptr); }
    } metricsReset{app.app()};
    // The mixer takes ownership of the backend; this pointer only borrows it for the update in
    // each frame.
    MixerBackend* sound = nullptr;
    if (session.audioReady()) {
        auto backend = std::make_unique<MixerBackend>(options.assetsDir, console);
        sound = backend.get();
        app.world().system<engine::AudioMixer>().setBackend(std::move(backend));
    } else {
        console.info("Playing without sound: " + session.audioProblem());
    }
    Recording recording;
    // Opened before the application starts, so a recording that fails to open ends the run before
    // any frame.
    if (!recording.open(fe, console)) return 1;
    if (auto startError = app.start()) {
        console.error(*startError);
        return 1;
    }

    InterruptGuard guard;
    EventTranslator translator;
    bool captured = false;
    while (!interrupted()) {
        const auto started = std::chrono::steady_clock::now();
        bool closed = false;
        int w = 0, h = 0;
        window->outputSize(w, h);
        app.app().followWindowShape(w, h);
        // The size is read after followWindowShape, so pointer positions are mapped with the shape
        // this frame uses.
        const Letterbox box = Letterbox::fit(w, h, app.world().system<engine::Screen>().size());
        for (SDL_Event e; SDL_PollEvent(&e);) {
            // Polling goes on after a quit, but the step below is then skipped.
            if (e.type == SDL_QUIT) closed = true;
            if (auto action = translator.translate(e, box)) {
                inject(app.world(), *action);
                recording.add(*action);
            }
        }
        if (closed || !app.step()) break;
        // Read after the step, so the stamp is the time of the frame that received the actions
        // just added.
        recording.stamp(app.world().time().unscaledTime);
        if (sound) sound->update();
        renderer.draw(app.world());
        // Taken between draw and present, since SDL does not keep the drawn content valid after
        // presenting.
        if (!captured && snapshotDue(app.world(), fe)) {
            captured = true;
            if (!fe.screenshot.empty()) {
                if (auto shotError = window->saveScreenshot(fe.screenshot)) {
                    console.error(*shotError);
                    return 1;
                }
            }
            if (!fe.objects.empty() && !writeObjects(app, fe.objects)) return 1;
            break;
        }
        window->present();
        if (fe.stopAfterFrame && fe.stopAfterFrame(app)) break;
        // Counted from the top of the pass, so time spent in events, step, drawing and present is
        // included.
        if (!capture) pace(started, kMinFrameSeconds);
    }
    int code = app.app().exitStatus();
    // With --at 5 and a game that ends at 3 s, the exit status is replaced by 1, which finish
    // below receives and may change.
    if (capture && !captured) {
        console.error("the run ended before --at " + secondsText(*fe.at) + " s: no screenshot written");
        code = 1;
    }
    if (fe.finish) code = fe.finish(app, code);
    // The world's sounds stop before the backend's device goes.
    app.world().system<engine::AudioMixer>().setBackend(nullptr);
    return code;
}

}  // namespace

WindowRun runWindow(const engine::TypeRegistry& registry, engine::RunOptions options, const FrontEndOptions& fe) {
    WindowRun result;
    std::optional<SdlSession> session = SdlSession::open(result.noWindowReason);
    if (!session) return result;
    // Set before run, so later setup failures, even of the window itself, are reported as exit
    // code 1 and not through noWindowReason.
    result.opened = true;
    result.exitCode = run(registry, std::move(options), fe, *session);
    return result;
}

}  // namespace frontend
