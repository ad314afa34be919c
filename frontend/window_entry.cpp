// The window module's one export: how the executable reaches runWindow.
#include "frontend/run_game.h"
#include "frontend/window_module.h"
#include "frontend/window_run.h"

// Returns one table of a version, three struct sizes and runWindow's address, under an unmangled
// name.
extern "C" __attribute__((visibility("default"))) const frontend::WindowModuleEntry* snipwell_window_entry() {
    // Static, so the returned pointer outlives the call; the sizes are those this module was
    // compiled with.
    static const frontend::WindowModuleEntry entry{frontend::kWindowModuleVersion, sizeof(engine::RunOptions),
                                                   sizeof(frontend::FrontEndOptions), sizeof(frontend::WindowRun),
                                                   &frontend::runWindow};
    return &entry;
}
