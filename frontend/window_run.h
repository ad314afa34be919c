#pragma once
// A run in a window: SDL started for the run, the real-time clock (the fixed step for a
// screenshot), drawing, sound, the mouse and keys, and --record. It lives in the window module,
// which the executable loads only when a window is wanted (window_module.h).

#include <string>

#include "engine/app/run_options.h"

namespace engine {
class TypeRegistry;
}

namespace frontend {

struct FrontEndOptions;

/// What became of a window run.
struct WindowRun {
    /// False when no window could be opened: nothing ran, and `noWindowReason` says why in one line.
    bool opened = false;
    std::string noWindowReason;
    /// The process exit code of a run that opened its window.
    int exitCode = 0;
};

WindowRun runWindow(const engine::TypeRegistry& registry, engine::RunOptions options, const FrontEndOptions& fe);

}  // namespace frontend
