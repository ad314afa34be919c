#pragma once
// The window (SDL and everything that draws, sounds and listens) is a module of its own, loaded
// only when a window is wanted: a run without one maps none of SDL's libraries. The module holds
// no engine of its own; it calls the executable's, so the world and every process-wide value
// exist once.
//
// The module is looked for in one place only, beside the running executable (its real path,
// never a search path from the environment), and opened only when it is a regular file owned by
// root or by the executable's owner and not writable by others.

#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/app/run_options.h"

namespace engine {
class TypeRegistry;
}

namespace frontend {

struct FrontEndOptions;
struct WindowRun;

using RunWindowFunction = WindowRun (*)(const engine::TypeRegistry&, engine::RunOptions, const FrontEndOptions&);

/// What the module hands the executable. The sizes catch a module left over from another build
/// whose types no longer match; `version` changes whenever this meeting point does.
struct WindowModuleEntry {
    int version = 0;
    std::size_t runOptionsSize = 0;
    std::size_t frontEndOptionsSize = 0;
    std::size_t windowRunSize = 0;
    RunWindowFunction run = nullptr;
};

inline constexpr int kWindowModuleVersion = 1;

/// The name of the module's one exported function, which returns its entry.
inline constexpr const char* kWindowEntryName = "snipwell_window_entry";

/// Where the module must be: beside the running executable.
std::filesystem::path windowModulePath();

/// Opens the module at `file` and returns its run function; null, with the reason in `error`,
/// when it is missing, refused, cannot be linked or does not match this executable. An opened
/// module stays loaded for the rest of the process.
RunWindowFunction loadWindowModule(const std::filesystem::path& file, std::string& error);

}  // namespace frontend
