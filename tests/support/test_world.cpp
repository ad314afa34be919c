/*
 * Builds a world on its own services and steps it in fixed 1/60 s frames. Both constructors fill
 * the registry before init() makes the world. Scenes are committed only if staging succeeded.
 */
#include "support/test_world.h"

#include <atomic>
#include <random>
#include <unistd.h>

namespace testing_support {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("snipwell-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // Process ids get reused, so an earlier run may have left this folder behind.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TestWorld::TestWorld() {
    engine::registerEngineTypes(registry);
    init();
}

TestWorld::~TestWorld() { world.reset(); }

void TestWorld::init() {
    console.setEcho(false);
    app = std::make_unique<engine::HeadlessApp>(console, 1234);
    prefs = std::make_unique<engine::Prefs>(dataDir.path() / "prefs.json", console);
    world = std::make_unique<engine::World>(registry, engine::WorldServices{&console, app.get(), prefs.get()});
}

void TestWorld::frames(int n) {
    for (int i = 0; i < n; ++i) world->frame(1.0 / 60.0);
}

void TestWorld::runFor(double seconds) {
    // The 1e-9 slack absorbs rounding, so that one second takes 60 frames and not a 61st for a sum
    // just short of 1.0.
    const double end = world->time().unscaledTime + seconds - 1e-9;
    while (world->time().unscaledTime < end) world->frame(1.0 / 60.0);
}

std::string TestWorld::loadText(std::string_view json, const std::string& name) {
    engine::SceneLoader loader(*world);
    engine::StagedScene staged = loader.build(json, name);
    if (!staged.ok()) return staged.error;
    loader.commit(std::move(staged));
    return "";
}

}  // namespace testing_support
