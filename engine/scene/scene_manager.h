#pragma once
// Scenes by name and by build index. A load requested during a frame takes effect at the end of
// that frame: the objects of the current scene (except those kept alive) are destroyed, the new
// file's objects are created, woken and enabled, and then sceneLoaded is raised.

#include <atomic>
#include <filesystem>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/world_system.h"

namespace engine {

class World;

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

class SceneManager : public WorldSystem {
public:
    explicit SceneManager(World& world) : world_(world) {}
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// After every other system's end of the frame: a load replaces what they just finished.
    int order() const override { return std::numeric_limits<int>::max(); }
    void endOfFrame(World&) override { applyPending(); }

    /// Reads the build order from `assetsDir/scenes/build.json` ({"scenes": ["Splash", ...]});
    /// scene NAME lives in `assetsDir/scenes/NAME.json`. Returns false on a bad file, with the
    /// reason in lastError(); names must be plain names, never paths.
    bool loadBuildOrder(const std::filesystem::path& assetsDir);
    /// Sets the build order directly (tests).
    void setBuildOrder(std::filesystem::path scenesDir, std::vector<std::string> names);
    const std::vector<std::string>& buildOrder() const { return buildOrder_; }
    int buildIndexOf(const std::string& name) const;
    const std::filesystem::path& scenesDir() const { return scenesDir_; }

    /// Requests a load at the end of the current frame. Returns false, and logs, for a name or
    /// index outside the build order.
    bool loadScene(const std::string& name);
    bool loadScene(int buildIndex);
    bool hasPendingLoad() const { return pending_.has_value(); }

    /// Loads at once (start-up, tests). On failure the current scene stays and the error text is
    /// returned, for the caller to report (a load requested by loadScene logs its own failure).
    std::optional<std::string> loadNow(const std::string& name);
    /// The load the frame requested, if any; run at the end of the frame.
    void applyPending();

    const SceneInfo& activeScene() const { return active_; }
    /// Raised after a scene has loaded and its objects are awoken and enabled.
    Signal<const SceneInfo&> sceneLoaded;
    /// The message of the last failed load or build order (empty after a good load).
    const std::string& lastError() const { return lastError_; }
    /// How many loads' parsed files have been freed so far (counted on the freeing thread), for
    /// an owner that gives the freed memory back to the system.
    unsigned releasedSources() const { return released_.load(std::memory_order_acquire); }

    /// Frees what a load parsed on a worker thread while the game goes on.
    void release(std::shared_ptr<void> sources);

private:
    World& world_;
    std::filesystem::path scenesDir_;
    std::vector<std::string> buildOrder_;
    std::optional<std::string> pending_;
    SceneInfo active_;
    std::string lastError_;
    std::future<void> releasing_;  // the last release; waited for before the next and at the end
    std::atomic<unsigned> released_{0};
};

}  // namespace engine
