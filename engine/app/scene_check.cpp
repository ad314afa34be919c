/*
 * Gathers load errors by way of the console: whatever fails is written there, and takeErrors moves
 * the error lines into the report. checkScenes loads the manifest and the build order, then for
 * each scene walks the loaded roots with buildLazy.
 */
#include "engine/app/scene_check.h"

#include "engine/assets/assets.h"
#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"

namespace engine {

namespace {

void takeErrors(Console& console, SceneCheckReport& report) {
    for (const LogLine& line : console.lines())
        if (line.level == LogLevel::Error) report.errors.push_back(line.text);
    // Clearing keeps the next call from reporting the same lines twice, and draining after each
    // scene leaves the console's limited history free for the next one.
    console.clear();
}

/// Builds `o`'s content if it waits for a first activation, then its children's (the new
/// content's among them).
void buildLazy(GameObject& o, SceneCheckReport& report) {
    if (o.isBeingDestroyed()) return;
    if (o.pendingContent()) {
        ++report.lazyFiles;
        o.buildPendingContent();  // a failure is on the console
    }
    for (const auto& child : o.children()) buildLazy(*child, report);
}

}  // namespace

SceneCheckReport checkScenes(World& world, const std::filesystem::path& assetsDir) {
    SceneCheckReport report;
    Console& console = world.console();
    console.clear();
    world.system<Assets>().loadManifest(assetsDir / "manifest.json");
    SceneManager& scenes = world.scenes();
    if (!scenes.loadBuildOrder(assetsDir)) console.error(scenes.lastError());
    takeErrors(console, report);
    for (const std::string& name : scenes.buildOrder()) {
        // A scene that fails is neither counted nor walked, but the loop goes on, so one run
        // reports on the later scenes too.
        if (auto error = scenes.loadNow(name)) {
            console.error(*error);
        } else {
            ++report.scenes;
            for (const auto& root : world.roots()) buildLazy(*root, report);
        }
        takeErrors(console, report);
    }
    return report;
}

}  // namespace engine
