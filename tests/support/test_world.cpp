/*
 * Sets up a world over a temporary data folder and steps it in fixed frames. Every TestWorld
 * constructor registers types first and then calls init, which makes the app and prefs before the
 * world that takes pointers to them.
 */
#include "support/test_world.h"

#include <unistd.h>
#include <cstdlib>
#include <random>

namespace testing_support {

TempDir::TempDir(const std::filesystem::path& parent) {
    // mkdtemp replaces the X's in place, so `pattern` holds the real folder name afterwards.
    std::string pattern = (parent / "snipwell-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    // Each folder gets its permissions back before the iterator's next step tries to enter it. The
    // error_code overloads keep failures from throwing out of the destructor.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory(ec)) std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
}

TestWorld::TestWorld() {
    engine::registerEngineTypes(registry);
    init();
}

TestWorld::~TestWorld() {
    world.reset();
}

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
    // The small slack absorbs rounding in the summed steps, so 10 s takes 600 frames, not 601.
    const double end = world->time().unscaledTime + seconds - 1e-9;
    while (world->time().unscaledTime < end) world->frame(1.0 / 60.0);
}

std::string TestWorld::loadText(std::string_view json, const std::string& name) {
    engine::SceneLoader loader(*world);
    engine::StagedScene staged = loader.build(json, name);
    // A failed build returns here, before commit.
    if (!staged.ok()) return staged.error;
    loader.commit(std::move(staged));
    return "";
}

}  // namespace testing_support
