#include "engine/scene/scene_manager.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/app/console.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"

namespace engine {

bool SceneManager::loadBuildOrder(const std::filesystem::path& assetsDir) {
    const std::filesystem::path file = assetsDir / "scenes" / "build.json";
    std::ifstream in(file);
    nlohmann::json doc;
    std::string error;
    if (!in) {
        error = "cannot read the file";
    } else {
        try {
            doc = nlohmann::json::parse(in);
            if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array() || doc["scenes"].empty())
                error = "expected {\"scenes\": [\"Name\", ...]} with at least one scene";
            else
                for (const auto& s : doc["scenes"])
                    if (!s.is_string() || s.get<std::string>().empty()) error = "every scene must be a non-empty name";
        } catch (const nlohmann::json::exception& e) {
            error = std::string("malformed JSON: ") + e.what();
        }
    }
    if (!error.empty()) {
        world_.console().error("build order '" + file.string() + "': " + error);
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
        world_.console().error(lastError_);
        return lastError_;
    }
    SceneLoader loader(world_, scenesDir_);
    StagedScene staged = loader.buildFile((scenesDir_ / (name + ".json")).string());
    if (!staged.ok()) {
        lastError_ = staged.error;
        world_.console().error(lastError_);
        return lastError_;
    }
    lastError_.clear();
    world_.clearScene();
    active_ = {name, index};
    loader.commit(std::move(staged));
    sceneLoaded.raise(active_);
    return std::nullopt;
}

void SceneManager::applyPending() {
    if (!pending_) return;
    const std::string name = std::move(*pending_);
    pending_.reset();
    loadNow(name);
}

}  // namespace engine
