/*
 * Turns scene requests into loads in two steps: loadScene checks a request against the build order
 * and notes it, and applyPending later hands the noted name to loadNow. loadNow builds the new
 * objects outside the world before clearing the old ones, so a broken file leaves the running
 * scene alone. The build order has to be set first, since loads look names up in it and read from
 * the folder stored beside it. Parsed files then go to a worker thread for freeing, one release at
 * a time.
 */
#include "engine/scene/scene_manager.h"

#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/base/console.h"
#include "engine/base/read_file.h"
#include "engine/core/world.h"
#include "engine/reflect/json_position.h"
#include "engine/scene/scene_limits.h"
#include "engine/scene/scene_loader.h"

namespace engine {

namespace {

// Scene names are names, not paths: they may not reach outside the scenes folder.
bool plainName(const std::string& name) {
    // The NUL test is separate because find_first_of reads its set as a C string; a path handed to
    // the system would end at an embedded NUL. "intro.v2" passes, "a/b" and ".." do not.
    return !name.empty() && name.size() <= scene_limits::kNameBytes && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

SceneManager& World::scenes() {
    return system<SceneManager>();
}

SceneManager::~SceneManager() {
    // The worker writes released_, which is destroyed before releasing_ because it is declared
    // after it. Relying on the future's own destructor to wait would be too late.
    if (releasing_.valid()) releasing_.wait();
}

void SceneManager::release(std::shared_ptr<void> sources) {
    if (!sources) return;
    if (releasing_.valid()) releasing_.wait();
    try {
        releasing_ = std::async(std::launch::async, [s = std::move(sources), this]() mutable {
            // Freed before counting: the release order here pairs with the acquire in
            // releasedSources(), so whoever sees the new count also sees this reset finished.
            s.reset();
            released_.fetch_add(1, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        // No thread to spare: the sources go here, as the lambda holding them does.
        released_.fetch_add(1, std::memory_order_release);
    }
}

bool SceneManager::loadBuildOrder(const std::filesystem::path& assetsDir) {
    const std::filesystem::path file = assetsDir / "scenes" / "build.json";
    std::string error;
    nlohmann::json doc;
    std::optional<std::string> text = readFile(file, scene_limits::kFileBytes, error);
    if (!text) {
        // Nesting is checked on the raw text, before a document tree is built from it.
        error = "cannot read the file: " + error;
    } else if (const auto at = firstTooDeep(*text, scene_limits::kJsonDepth)) {
        error = "nested too deeply at " + lineAndColumn(*text, *at);
    } else {
        try {
            doc = nlohmann::json::parse(*text);
            // The order of these tests matters: operator[] on a mutable document inserts a missing
            // key, so contains() is asked first.
            if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array() || doc["scenes"].empty())
                error = "expected {\"scenes\": [\"Name\", ...]} with at least one scene";
            else if (doc["scenes"].size() > scene_limits::kBuildOrderScenes)
                error = "more than " + std::to_string(scene_limits::kBuildOrderScenes) + " scenes";
            else
                for (const auto& s : doc["scenes"]) {
                    if (!s.is_string() || s.get_ref<const std::string&>().empty()) {
                        error = "every scene must be a non-empty name";
                        break;
                    }
                    if (!plainName(s.get<std::string>())) {
                        error = "'" + s.get<std::string>().substr(0, 64) +
                                "' is not a plain scene name (no '/', '\\' or '..', at most " +
                                std::to_string(scene_limits::kNameBytes) + " bytes)";
                        break;
                    }
                }
        } catch (const nlohmann::json::exception& e) {
            error = std::string("malformed JSON: ") + e.what();
        }
    }
    // Returning here keeps the previous folder and build order, as names are stored only once the
    // whole list has passed.
    if (!error.empty()) {
        lastError_ = "build order '" + file.string() + "': " + error;
        return false;
    }
    std::vector<std::string> names;
    for (const auto& s : doc["scenes"]) names.push_back(s.get<std::string>());
    setBuildOrder(assetsDir / "scenes", std::move(names));
    return true;
}

void SceneManager::setBuildOrder(std::filesystem::path scenesDir, std::vector<std::string> names) {
    scenesDir_ = std::move(scenesDir);
    buildOrder_ = std::move(names);
}

// A name listed twice resolves to its first position: with A, B, A, loadScene(2) notes "A" and the
// active index becomes 0.
int SceneManager::buildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < buildOrder_.size(); ++i)
        if (buildOrder_[i] == name) return static_cast<int>(i);
    return -1;
}

bool SceneManager::loadScene(const std::string& name) {
    if (buildIndexOf(name) < 0) {
        world_.console().error("cannot load scene '" + name + "': it is not in the build order");
        return false;
    }
    // A later request in the same frame replaces this one; a rejected request leaves it standing.
    pending_ = name;
    return true;
}

bool SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= buildOrder_.size()) {
        world_.console().error("cannot load scene " + std::to_string(buildIndex) + ": the build order has " +
                               std::to_string(buildOrder_.size()) + " scenes");
        return false;
    }
    pending_ = buildOrder_[static_cast<size_t>(buildIndex)];
    return true;
}

std::optional<std::string> SceneManager::loadNow(const std::string& name) {
    const int index = buildIndexOf(name);
    if (index < 0) {
        lastError_ = "scene '" + name + "' is not in the build order";
        return lastError_;
    }
    SceneLoader loader(world_, scenesDir_);
    StagedScene staged = loader.buildFile((scenesDir_ / (name + ".json")).string());
    if (!staged.ok()) {
        lastError_ = staged.error;
        return lastError_;
    }
    lastError_.clear();
    // Taken out before commit consumes the staged scene, so the parsed files are not freed there
    // on the game's thread.
    std::shared_ptr<void> sources = std::move(staged.sources);
    world_.clearScene();
    // Set before commit, so hooks that run while objects wake already see the new scene in
    // activeScene().
    active_ = {name, index};
    loader.commit(std::move(staged));
    release(std::move(sources));
    sceneLoaded.raise(active_);
    return std::nullopt;
}

void SceneManager::applyPending() {
    if (!pending_) return;
    const std::string name = std::move(*pending_);
    // Emptied before loading, so a loadScene call made by a waking object or a sceneLoaded
    // listener is kept for the next applyPending.
    pending_.reset();
    // Nobody waits for the result of a load the frame asked for: its failure is logged here.
    if (auto error = loadNow(name)) world_.console().error(*error);
}

}  // namespace engine
