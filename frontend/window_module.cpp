/*
 * Turns a shared library beside the running executable into a callable function pointer. The path
 * comes from the executable's own link; loading then checks the path, the file's status, the
 * linking, the entry symbol and last the version and type sizes. The first step that fails writes
 * `error` and gives null, so later steps can rely on the earlier ones.
 */
#include "frontend/window_module.h"

#include <system_error>

#include <dlfcn.h>
#include <sys/stat.h>

#include "frontend/run_game.h"
#include "frontend/window_run.h"

#ifndef SNIPWELL_WINDOW_MODULE
#define SNIPWELL_WINDOW_MODULE "snipwell_window.so"
#endif

namespace frontend {

namespace {

std::string quoted(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

// Refuses a file that someone other than root or the executable's owner could have put there.
bool trusted(const std::filesystem::path& file, std::string& error) {
    struct stat module {};
    // stat() follows symbolic links, so the type, owner and mode judged below are those of the
    // file a link points to.
    if (::stat(file.c_str(), &module) != 0) {
        error = quoted(file) + " is missing";
        return false;
    }
    if (!S_ISREG(module.st_mode)) {
        error = quoted(file) + " is not a regular file";
        return false;
    }
    struct stat self {};
    const bool knowOwner = ::stat("/proc/self/exe", &self) == 0;
    // When the executable's owner cannot be read, only a module owned by root passes.
    if (module.st_uid != 0 && (!knowOwner || module.st_uid != self.st_uid)) {
        error = quoted(file) + " belongs to user " + std::to_string(module.st_uid) +
                ", neither root nor the owner of the executable";
        return false;
    }
    if ((module.st_mode & S_IWOTH) != 0) {
        error = quoted(file) + " is writable by every user";
        return false;
    }
    return true;
}

}  // namespace

std::filesystem::path windowModulePath() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // The empty path is the failure signal; loadWindowModule() turns it into an error message.
    if (ec || self.empty()) return {};
    return self.parent_path() / SNIPWELL_WINDOW_MODULE;
}

RunWindowFunction loadWindowModule(const std::filesystem::path& file, std::string& error) {
    if (file.empty() || !file.is_absolute()) {
        error = "the executable's own folder cannot be found";
        return nullptr;
    }
    if (!trusted(file, error)) return nullptr;
    // An absolute path: the loader searches nowhere else. Every symbol is bound now, so a module
    // that does not fit this executable fails here rather than in the middle of a run.
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        error = why ? why : quoted(file) + " cannot be opened";
        return nullptr;
    }
    using EntryFunction = const WindowModuleEntry* (*)();
    void* symbol = ::dlsym(handle, kWindowEntryName);
    const WindowModuleEntry* entry = symbol ? reinterpret_cast<EntryFunction>(symbol)() : nullptr;
    // Null both when the symbol is absent and when the function returned no entry.
    if (!entry) {
        error = quoted(file) + " is not a window module of this game (no " + kWindowEntryName + ")";
        ::dlclose(handle);
        return nullptr;
    }
    // RunOptions goes to `run` by value and WindowRun comes back by value, so both sides must
    // agree on their sizes before the first call.
    if (entry->version != kWindowModuleVersion || entry->runOptionsSize != sizeof(engine::RunOptions) ||
        entry->frontEndOptionsSize != sizeof(FrontEndOptions) || entry->windowRunSize != sizeof(WindowRun) ||
        !entry->run) {
        error = quoted(file) + " was built with another version of the game";
        ::dlclose(handle);
        return nullptr;
    }
    // The handle is deliberately not closed here: the returned pointer leads into the module's
    // code, which dlclose() could unmap.
    return entry->run;
}

}  // namespace frontend
