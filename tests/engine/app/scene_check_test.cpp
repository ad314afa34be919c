// The check of every scene of a build order: each scene loaded in turn and every lazily included
// file built where it stands, nested ones too, without waking what they hold; every fault is
// reported with the message a load gives, and the check goes on to the next scene.

#include <fstream>

#include <gtest/gtest.h>

#include "engine/app/scene_check.h"
#include "engine/core/game_object.h"
#include "support/probe.h"
#include "support/test_world.h"

namespace {

using testing_support::Probe;

class SceneCheck : public ::testing::Test {
protected:
    void write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((assets.path() / rel).parent_path());
        std::ofstream(assets.path() / rel) << text;
    }
    std::string scenes() const { return (assets.path() / "scenes").string(); }
    testing_support::TestWorld w{testing_support::registerProbe};
    testing_support::TempDir assets;
};

TEST_F(SceneCheck, BuildsEveryLazyFileOfEverySceneAndReportsEachFault) {
    write("manifest.json", R"({"sprites": {}, "clips": {}})");
    write("scenes/build.json", R"({"scenes": ["A", "Broken", "B"]})");
    const char* withGood = R"({"name": "Root", "components": [{"type": "Probe", "label": "root"}], "children": [
        {"include": "levels/good.json", "name": "Good", "lazy": true})";
    write("scenes/A.json", std::string(R"({"objects": [)") + withGood + "]}]}");
    write("scenes/Broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    write("scenes/B.json", std::string(R"({"objects": [)") + withGood +
                               R"(, {"include": "levels/bad.json", "name": "Bad", "lazy": true}]}]})");
    write("scenes/levels/good.json", R"({"objects": [{"name": "Good", "components": [{"type": "Probe", "label": "g"}],
        "children": [{"include": "levels/inner.json", "name": "Inner", "lazy": true}]}]})");
    write("scenes/levels/inner.json", R"({"objects": [{"name": "Inner", "children": [{"name": "Deep"}]}]})");
    write("scenes/levels/bad.json", R"({"objects": [{"name": "Bad", "children": [
        {"name": "Tip", "components": [{"type": "Probe", "message": "Pnig"}]}]}]})");

    Probe::journal().clear();
    const engine::SceneCheckReport report = engine::checkScenes(*w.world, assets.path());
    EXPECT_EQ(report.scenes, 2u);
    EXPECT_EQ(report.lazyFiles, 5u);  // good and inner in each scene, and bad
    EXPECT_EQ(report.errors,
              (std::vector<std::string>{
                  "scene '" + scenes() + "/Broken.json': object 'X': unknown component type 'Nope'",
                  "scene '" + scenes() +
                      "/levels/bad.json': object 'Root/Bad/Tip': field 'Probe.message': the upward "
                      "message 'Pnig' has no receiver: no component on the object or its ancestors has that method "
                      "('Root/Bad' stays empty)"}));
    EXPECT_FALSE(report.ok());

    // B stays loaded: its built content is there, inactive and not woken.
    engine::GameObject* good = w.world->findByPath("Root/Good");
    ASSERT_NE(good, nullptr);
    EXPECT_FALSE(good->activeInHierarchy());
    EXPECT_EQ(good->pendingContent(), nullptr);
    EXPECT_NE(w.world->findByPath("Root/Good/Inner/Deep"), nullptr);
    EXPECT_EQ(w.world->findByPath("Root/Bad")->childCount(), 0u);
    for (const std::string& entry : Probe::journal()) EXPECT_EQ(entry.rfind("root.", 0), 0u) << entry;
}

TEST_F(SceneCheck, WithoutABuildOrderNothingLoadsAndTheReasonIsGiven) {
    const engine::SceneCheckReport report = engine::checkScenes(*w.world, assets.path());
    EXPECT_EQ(report.scenes, 0u);
    ASSERT_EQ(report.errors.size(), 2u);  // the manifest and the build order
    EXPECT_NE(report.errors[1].find("build.json"), std::string::npos) << report.errors[1];
}

}  // namespace
