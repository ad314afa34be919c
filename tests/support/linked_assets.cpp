/*
 * Builds an assets folder of symbolic links into SNIPWELL_ASSETS_DIR, with a real scenes folder so
 * that one scene can differ. placeholderLevel3Assets has linkedAssets leave GamePlay.json out,
 * then writes an edited copy in its place.
 */
#include "support/linked_assets.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace testing_support {

namespace fs = std::filesystem;

fs::path linkedAssets(const fs::path& folder, const std::string& ownScene) {
    const fs::path source = SNIPWELL_ASSETS_DIR, assets = folder / "assets";
    fs::create_directories(assets / "scenes");
    for (const auto& e : fs::directory_iterator(source))
        if (e.path().filename() != "scenes") fs::create_symlink(e.path(), assets / e.path().filename());
    // The caller's scene must stay unlinked, since writing through a link would overwrite the
    // original asset.
    for (const auto& e : fs::directory_iterator(source / "scenes"))
        if (e.path().filename() != ownScene) fs::create_symlink(e.path(), assets / "scenes" / e.path().filename());
    return assets;
}

fs::path placeholderLevel3Assets(const fs::path& folder) {
    const fs::path assets = linkedAssets(folder, "GamePlay.json");
    nlohmann::json scene =
        nlohmann::json::parse(std::ifstream(fs::path(SNIPWELL_ASSETS_DIR) / "scenes" / "GamePlay.json"));
    for (auto& root : scene["objects"]) {
        if (root["name"] == "Levels")
            for (auto& level : root["children"])
                if (level["name"] == "Level3")
                    level["children"] = nlohmann::json::array({{{"template", "PlaceholderVariant"}}});
        // The list has to name the same variant as the scene tree; index 2 is level 3 because the
        // array counts from zero.
        if (root["name"] == "LevelManager")
            for (auto& c : root["components"])
                if (c["type"] == "LevelManager") c["Levels"][2]["RandomLevels"] = {"Levels/Level3/PlaceholderVariant"};
    }
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // path is returned.
    std::ofstream(assets / "scenes" / "GamePlay.json") << scene.dump(1);
    return assets;
}

}  // namespace testing_support
