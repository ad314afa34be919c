#pragma once
// One run of the executable with its front end: the window when one is wanted and a display is
// there (else a line saying so, and a headless run), screenshots, scene snapshots and input
// recording.
//
//   - Window: real-time clock, vsync, the mouse as the finger, Escape as back, focus as the app's
//     focus, sound through SDL_mixer (a machine without an audio device plays silently). The
//     window code and SDL are loaded only for such a run (window_module.h); when the module is
//     missing or refused, a line says why and the run goes on headless, as without a display.
//   - --screenshot FILE --at S: runs on the fixed 1/60 s step without vsync, so the moment is the
//     same on every run and comes as fast as the machine draws; writes the window's picture as a PNG after the first
//     frame at S seconds of unscaled time, then ends. --objects FILE writes the scene snapshot (scene_dump.h) at that
//     moment (headless runs can do this too).
//   - --record FILE: writes the person's input as an input script for --script.
//   - Headless because no display (or no window module) was found and no limit (--frames, --seconds) was given: the run
//     is paced at real time until the game quits or Ctrl-C, rather than spinning a core forever.
// Ctrl-C (SIGINT) ends any run after the current frame.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/app/run_options.h"

namespace engine {
class Application;
class TypeRegistry;
}  // namespace engine

namespace frontend {

struct FrontEndOptions {
    /// Open a window (false: --headless).
    bool window = true;
    std::filesystem::path screenshot;
    std::filesystem::path objects;
    /// When to take the screenshot and snapshot, in seconds of unscaled time.
    std::optional<double> at;
    std::filesystem::path record;
    /// Window size in pixels.
    int width = 1280;
    int height = 720;
    /// Printed after saying that there is no display: what the program can do without one.
    std::string noDisplayHint;
    /// Called once the run's Application exists, before it starts, so the game can wire its
    /// services (the simulated outside SDKs) to the world.
    std::function<void(engine::Application&)> prepare;
    /// Checked after every frame; true ends the run there (e.g. once the level is won).
    std::function<bool(engine::Application&)> stopAfterFrame;
    /// Called once when the frames are over, while the Application still exists; returns the
    /// process exit code, given the front end's own (0 for a clean run).
    std::function<int(engine::Application&, int)> finish;
};

/// Returns the process exit code: 0 after a clean run, 1 when the run could not start or the
/// screenshot was not written.
int runGame(const engine::TypeRegistry& registry, engine::RunOptions options, const FrontEndOptions& frontEnd);

}  // namespace frontend
