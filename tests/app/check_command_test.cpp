// `snipwell check`: the shipped scenes and every level variant pass; a copy of the assets with an
// upward message misspelt in a variant that only play would build fails, naming the file, the
// object and the name.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontend/run_support.h"
#include "support/test_world.h"

namespace {

using nlohmann::json;

TEST(CheckCommand, TheShippedScenesAndEveryVariantPass) {
    const auto run = frontend_test::runSnipwell({"check"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("no faults"), std::string::npos) << run.output;
}

TEST(CheckCommand, AMisspeltUpwardMessageInALevelVariantFailsNamingFileObjectAndName) {
    testing_support::TempDir dir;
    const std::filesystem::path assets = dir.path() / "assets";
    std::filesystem::copy(SNIPWELL_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    // The plucker's message, set on its use in one level 5 variant; a plain load of "GamePlay"
    // builds no variant and so passes.
    const std::filesystem::path variant = assets / "scenes" / "levels" / "level5_full_beard.json";
    json doc = json::parse(std::ifstream(variant));
    bool set = false;
    const std::function<void(json&)> misspell = [&](json& j) {
        if (j.is_object() && j.value("template", "") == "ShavePluckerTip") {
            j["fields"]["Plucker"]["MessageTosend"] = "OnCompletePluckr";
            set = true;
        }
        if (j.is_structured())
            for (json& child : j) misspell(child);
    };
    misspell(doc);
    ASSERT_TRUE(set) << "no use of ShavePluckerTip in " << variant;
    std::ofstream(variant) << doc.dump(1);
    const std::string data = (dir.path() / "data").string();
    ASSERT_EQ(frontend_test::runSnipwell({"--headless", "--assets", assets.string(), "--data-dir", data, "--scene",
                                          "GamePlay", "--frames", "1"})
                  .exitCode,
              0);

    const auto run = frontend_test::runSnipwell({"check", "--assets", assets.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(", 1 fault\n"), std::string::npos) << run.output;
    for (const std::string& part : {"error: scene '" + variant.string() + "': object 'Levels/Level5/FullBeard/",
                                    std::string("field 'Plucker.MessageTosend': the upward message 'OnCompletePluckr' "
                                                "has no receiver")})
        EXPECT_NE(run.output.find(part), std::string::npos) << part << "\nin\n" << run.output;
}

TEST(CheckCommand, RefusesAnAssetsFolderThatIsNotThere) {
    const auto run = frontend_test::runSnipwell({"check", "--assets", "/nonexistent/assets"});
    EXPECT_EQ(run.exitCode, 2) << run.output;
}

}  // namespace
