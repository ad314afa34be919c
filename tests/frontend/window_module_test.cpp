// Which files are opened as the window module, and what is said of the others.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include "frontend/window_module.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;

// Asks the dynamic linker which shared object holds the address of SDL_Init, which gives the test
// a real library that is not the game's module. canonical() follows symbolic links to the file
// itself. An empty path means the lookup failed.
fs::path loadedSdl() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&SDL_Init), &info) == 0 || !info.dli_fname) return {};
    return fs::canonical(info.dli_fname);
}

// Writes 257 bytes, more than the 64 of a 64-bit ELF header: with a shorter file the loader would
// complain of its length instead of its header.
void writeText(const fs::path& file) {
    std::ofstream(file) << std::string(256, 'x') << "\n";
}

TEST(WindowModule, RefusesWhatIsNotThisGamesModuleAndSaysWhy) {
    struct Case {
        const char* name;
        // Prepares the file in a fresh folder and returns the path to open; `says` is the part of
        // the error that must appear.
        std::function<fs::path(const fs::path& dir)> make;
        std::string says;
        bool needsRoot = false;
    };
    const Case cases[] = {
        {"missing", [](const fs::path& d) { return d / "snipwell_window.so"; }, "is missing"},
        {"relative", [](const fs::path&) { return fs::path("snipwell_window.so"); }, "own folder cannot be found"},
        {"a folder",
         [](const fs::path& d) {
             fs::create_directory(d / "snipwell_window.so");
             return d / "snipwell_window.so";
         },
         "is not a regular file"},
        {"writable by everyone",
         [](const fs::path& d) {
             writeText(d / "snipwell_window.so");
             // Adding the one bit leaves the other permissions as they are, so write access for
             // others is what sets this file apart from a plain one.
             fs::permissions(d / "snipwell_window.so", fs::perms::others_write, fs::perm_options::add);
             return d / "snipwell_window.so";
         },
         "is writable by every user"},
        {"someone else's",
         [](const fs::path& d) {
             writeText(d / "snipwell_window.so");
             EXPECT_EQ(::chown((d / "snipwell_window.so").c_str(), 65534, 65534), 0);
             return d / "snipwell_window.so";
         },
         "belongs to user 65534, neither root nor the owner of the executable", true},
        {"not a library",
         [](const fs::path& d) {
             writeText(d / "snipwell_window.so");
             return d / "snipwell_window.so";
         },
         "invalid ELF header"},
        {"another library", [](const fs::path&) { return loadedSdl(); }, "is not a window module of this game"},
        // This test program links the window itself and exports no engine, so the real module
        // cannot bind its engine calls here: that shows at opening, not halfway through a run.
        {"a module without its engine", [](const fs::path&) { return fs::path(SNIPWELL_WINDOW_MODULE_FILE); },
         "undefined symbol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0) continue;  // only root can give a file away
        testing_support::TempDir dir;
        const fs::path file = c.make(dir.path());
        // loadedSdl() can come back empty; stopping here keeps that from being taken for a refusal
        // by the loader.
        ASSERT_FALSE(file.empty());
        std::string error;
        // Both halves count: no module comes back, and the message gives this row's reason, so a
        // refusal on other grounds fails.
        EXPECT_EQ(frontend::loadWindowModule(file, error), nullptr);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
