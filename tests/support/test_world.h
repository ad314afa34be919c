#pragma once
// A world for tests: console captured (not echoed), headless device services with a fixed seed,
// a preference store in a fresh temporary folder, and a registry that the test fills.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/headless_app.h"
#include "engine/base/console.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/scene_loader.h"

namespace testing_support {

/// A fresh, empty folder (under the system's temporary directory unless `parent` is given),
/// removed with everything in it on destruction, permissions a test took away given back first.
class TempDir {
public:
    explicit TempDir(const std::filesystem::path& parent = std::filesystem::temp_directory_path());
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

class TestWorld {
public:
    /// `registerTypes` fills the registry before the world is made.
    template <class F>
    explicit TestWorld(F&& registerTypes) {
        engine::registerEngineTypes(registry);
        registerTypes(registry);
        init();
    }
    TestWorld();
    ~TestWorld();

    /// Runs `n` frames of 1/60 s.
    void frames(int n = 1);
    /// Runs frames of 1/60 s until `seconds` of unscaled time have passed.
    void runFor(double seconds);
    /// Builds a scene from JSON text and activates it; returns the error ("" on success).
    std::string loadText(std::string_view json, const std::string& name = "test.json");

    engine::TypeRegistry registry;
    engine::Console console;
    TempDir dataDir;
    std::unique_ptr<engine::HeadlessApp> app;
    std::unique_ptr<engine::Prefs> prefs;
    std::unique_ptr<engine::World> world;

private:
    void init();
};

}  // namespace testing_support
