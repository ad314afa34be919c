/*
 * Copies the asset tree into a temporary folder and rewrites the copied GamePlay.json, leaving the
 * source untouched. The constructor does all the editing, so path() is usable at once. The object
 * must outlive the paths it returns, since its folder goes with it.
 */
#include "support/self_finishing_assets.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace testing_support {

using nlohmann::json;

SelfFinishingAssets::SelfFinishingAssets() {
    std::filesystem::copy(SNIPWELL_ASSETS_DIR, dir_.path() / "assets", std::filesystem::copy_options::recursive);
    const auto file = dir_.path() / "assets" / "scenes" / "GamePlay.json";
    json scene = json::parse(std::ifstream(file));
    const json finishing = json::parse(R"({"name": "SelfFinishing", "active": false, "components": [
        {"type": "PlayForSeconds", "seconds": 1.0, "onPlayed": [
            {"target": "Canvas/ActivityComplete", "method": "SetActive", "arg": true},
            {"target": "Canvas/Celebration", "method": "SetActive", "arg": true}]}]})");
    // The two edits must agree: level n keeps SelfFinishing as its only child, and entry n - 1
    // names it, so Levels[1] points to "Levels/Level2/SelfFinishing".
    for (json& root : scene["objects"]) {
        if (root.value("name", "") == "Levels")
            for (json& level : root["children"])
                for (int n = 1; n <= 4; ++n)
                    // json::array, not braces: compilers disagree on whether {j} copies j.
                    if (level.value("name", "") == "Level" + std::to_string(n))
                        level["children"] = json::array({finishing});
        // Indexing a root without "components" would insert a null member, which dump would then
        // write out.
        if (!root.contains("components")) continue;
        for (json& c : root["components"])
            if (c.value("type", "") == "LevelManager")
                for (size_t n = 1; n <= 4; ++n)
                    c["Levels"][n - 1] = {
                        {"RandomLevels", json::array({"Levels/Level" + std::to_string(n) + "/SelfFinishing"})}};
    }
    std::ofstream(file) << scene.dump(1);
}

std::string SelfFinishingAssets::path() const {
    return (dir_.path() / "assets").string();
}

// Counting up before use names the files file1.json, file2.json and so on.
std::string SelfFinishingAssets::writeFile(const std::string& text) const {
    const auto file = dir_.path() / ("file" + std::to_string(++files_) + ".json");
    std::ofstream(file) << text;
    return file.string();
}

}  // namespace testing_support
