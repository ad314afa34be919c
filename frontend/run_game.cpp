/*
 * Chooses between a window and a headless run, and drives the headless one. runGame checks in turn
 * the options, the display, the window module and the window itself; the first to fail hands its
 * reason to runHeadless. There the application is stepped until something ends the run, and the
 * finish callback may then replace the exit code.
 */
#include "frontend/run_game.h"

#include <chrono>
#include <string>
#include <utility>

#include "engine/app/application.h"
#include "engine/app/headless_app.h"
#include "engine/base/console.h"
#include "engine/core/world.h"
#include "frontend/display.h"
#include "frontend/run_control.h"
#include "frontend/window_module.h"
#include "frontend/window_run.h"

namespace frontend {

namespace {

constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

/// Why a run that wanted a window goes without: "No display" or "No window", and the reason.
struct NoWindow {
    std::string what;
    std::string reason;
};

int runHeadless(const engine::TypeRegistry& registry, engine::RunOptions options, const FrontEndOptions& fe,
                const NoWindow& noWindow) {
    const std::string& noWindowReason = noWindow.reason;
    // Only a run that fell back from a window and has no limit is paced. With --headless the
    // reason is empty, so it goes at full speed.
    const bool paced = !noWindowReason.empty() && !options.frames && !options.seconds && !fe.at;
    options.headless = true;
    engine::Application app(registry, options);
    if (fe.prepare) fe.prepare(app);
    if (!noWindowReason.empty())
        app.console().info(noWindow.what + " (" + noWindowReason + "): running headless" +
                           (paced ? std::string(" in real time; Ctrl-C ends the run") : std::string()));
    if (!noWindowReason.empty() && !fe.noDisplayHint.empty()) app.console().info(fe.noDisplayHint);
    if (!fe.screenshot.empty()) {
        app.console().error("--screenshot needs a window" +
                            (noWindowReason.empty() ? std::string(" (not --headless)") : ": " + noWindowReason));
        // This return and the one for a failed start come before the loop, so finish is not called
        // for them.
        return 1;
    }
    if (!fe.record.empty()) app.console().info("--record has nothing to record without a window");
    if (auto error = app.start()) {
        app.console().error(*error);
        return 1;
    }
    InterruptGuard guard;
    bool captured = false;
    while (!interrupted()) {
        const auto started = std::chrono::steady_clock::now();
        if (!app.step()) break;
        if (!captured && snapshotDue(app.world(), fe)) {
            // Set even when no objects file was asked for, since the check after the loop takes
            // false to mean that the moment was never reached.
            captured = true;
            if (!fe.objects.empty() && !writeObjects(app, fe.objects)) return 1;
            break;
        }
        if (fe.stopAfterFrame && fe.stopAfterFrame(app)) break;
        if (paced) pace(started, kHeadlessFrameSeconds);
    }
    // For example, a game that quits at 3 s under --at 5 ends here with status 1.
    if (fe.at && !captured) {
        app.console().error("the run ended before --at " + secondsText(*fe.at) + " s: no snapshot written");
        return fe.finish ? fe.finish(app, 1) : 1;
    }
    const int status = app.app().exitStatus();
    return fe.finish ? fe.finish(app, status) : status;
}

}  // namespace

int runGame(const engine::TypeRegistry& registry, engine::RunOptions options, const FrontEndOptions& frontEnd) {
    // The flag outlives a run; left set, it would end the next one before its first frame.
    clearInterrupt();
    if (!frontEnd.window) return runHeadless(registry, std::move(options), frontEnd, {});
    // SDL and its libraries are loaded only for a run that can have a window.
    if (auto missing = missingDisplay())
        return runHeadless(registry, std::move(options), frontEnd, {"No display", *missing});
    std::string error;
    const RunWindowFunction run = loadWindowModule(windowModulePath(), error);
    if (!run)
        return runHeadless(registry, std::move(options), frontEnd,
                           {"No window", "the window module cannot be loaded: " + error});
    // The options are not moved here, because the headless fallback below still needs them.
    WindowRun window = run(registry, options, frontEnd);
    if (!window.opened)
        return runHeadless(registry, std::move(options), frontEnd, {"No display", window.noWindowReason});
    return window.exitCode;
}

}  // namespace frontend
