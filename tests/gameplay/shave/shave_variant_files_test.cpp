// Level 5's variants live in files of their own: each loads on its own, and a misspelt message
// name in one fails that load with one message naming the file, the object and the field.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/scene/scene_loader.h"
#include "screens/level_screen_world.h"

namespace {

const std::string kScenes = SNIPWELL_ASSETS_DIR "/scenes";

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ShaveVariantFiles, EachVariantLoadsOnItsOwn) {
    for (const char* file : {"level5_full_beard.json", "level5_moustache_goatee.json"}) {
        level_screen_test::LevelScreenWorld s;
        engine::SceneLoader loader(*s.w.world, kScenes);
        engine::StagedScene staged = loader.buildFile(kScenes + "/levels/" + file);
        ASSERT_TRUE(staged.ok()) << staged.error;
        ASSERT_EQ(staged.roots.size(), 1u) << file;
        const std::string variant = staged.roots[0]->name();
        loader.commit(std::move(staged));
        for (const char* t : {"ShavingMachine", "ShavingForm", "Razor", "Plucker", "AfterShave"})
            EXPECT_NE(s.w.world->findByPath(variant + "/Tools/" + t), nullptr) << file << ": " << t;
    }
}

TEST(ShaveVariantFiles, AMisspeltMessageNameFailsTheLoad) {
    level_screen_test::LevelScreenWorld s;
    const std::string path = kScenes + "/levels/level5_full_beard.json";
    std::string text = readText(path);
    // The razor tip's use in the variant sets its message, as a designer would.
    const std::string use = R"("ShavingMachineRazer": {"TotalHairs": 262})";
    const size_t at = text.find(use, text.find("\"ShaveRazorTip\""));
    ASSERT_NE(at, std::string::npos);
    text.replace(at, use.size(), R"("ShavingMachineRazer": {"TotalHairs": 262, "MessageToSendUp": "OnCompleteRazr"})");
    engine::SceneLoader loader(*s.w.world, kScenes);
    engine::StagedScene staged = loader.build(text, path);
    EXPECT_EQ(staged.error,
              "scene '" + path +
                  "': object 'FullBeard/Tools/Razor/Tip': field 'ShavingMachineRazer.MessageToSendUp': the "
                  "upward message 'OnCompleteRazr' has no receiver: no component on the object or its "
                  "ancestors has that method");
    EXPECT_EQ(s.w.world->findByPath("FullBeard"), nullptr);
}

}  // namespace
