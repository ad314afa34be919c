// Scene loads by name and build index: when they happen, what survives them, what they raise.

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/scene/scene_manager.h"
#include "support/probe.h"
#include "support/test_world.h"

using testing_support::Probe;

namespace {

// Gives each test a world whose build order holds three small scene files, plus a record of the
// scenes announced as loaded. Probe components write their hooks to a shared static journal as
// "label.event", so the tests check the order of teardown and start-up by comparing strings.
class SceneLoads : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is static and outlives a fixture, so entries from an earlier test would
        // otherwise show up in this one.
        Probe::journal().clear();
        write(
            "First",
            R"({"objects": [{"name": "Keeper", "keepAlive": true, "components": [{"type": "Probe", "label": "keeper"}]},
                                       {"name": "Local", "components": [{"type": "Probe", "label": "first"}]}]})");
        // Second does not declare "Keeper" itself. Its target resolves only if the kept object
        // from First is already in the world when Second loads.
        write(
            "Second",
            R"({"objects": [{"name": "Other", "components": [{"type": "Probe", "label": "second", "target": "Keeper"}]}]})");
        // This is well-formed JSON that names a "Local" it does not contain, so it fails when
        // references are resolved rather than when the text is parsed.
        write("Broken", R"({"objects": [{"name": "X", "components": [{"type": "Probe", "target": "Local"}]}]})");
        // Position in the list is the build index: First is 0, Second 1, Broken 2.
        scenes().setBuildOrder(w.dataDir.path(), {"First", "Second", "Broken"});
        conn = scenes().sceneLoaded.subscribe(
            [this](const engine::SceneInfo& s) { loaded.push_back(s.name + "#" + std::to_string(s.buildIndex)); });
    }
    void write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // load reads it.
        std::ofstream(w.dataDir.path() / (name + ".json")) << text;
    }
    engine::SceneManager& scenes() { return w.world->scenes(); }

    // Members are destroyed in reverse order, so the connection goes first, then the list its
    // callback appends to, and the world last.
    testing_support::TestWorld w{testing_support::registerProbe};
    std::vector<std::string> loaded;
    engine::Connection conn;
};

TEST_F(SceneLoads, LoadTakesEffectAfterTheFrameAndKeepsKeptAliveObjects) {
    // loadNow loads at once and returns an optional error, so false here means success.
    ASSERT_FALSE(scenes().loadNow("First"));
    w.frames(1);
    const engine::ObjectRef local(w.world->findByPath("Local"));
    // Dropping the start-up entries of First leaves just the switch to Second in the journal.
    Probe::journal().clear();

    ASSERT_TRUE(scenes().loadScene(1));
    EXPECT_TRUE(local);  // nothing changes until the frame ends
    w.frames(1);
    EXPECT_FALSE(local);
    EXPECT_NE(w.world->findByPath("Keeper"), nullptr);
    EXPECT_EQ(scenes().activeScene().name, "Second");
    EXPECT_EQ(w.world->findByPath("Other")->getComponent<Probe>()->target.get(), w.world->findByPath("Keeper"));
    // The old scene is torn down completely before the new one wakes, and the absence of "keeper"
    // entries shows that the kept object was neither disabled nor destroyed.
    EXPECT_EQ(Probe::journal(),
              (std::vector<std::string>{"first.onDisable", "first.onDestroy", "second.awake", "second.onEnable"}));
    EXPECT_EQ(loaded, (std::vector<std::string>{"First#0", "Second#1"}));
}

TEST_F(SceneLoads, AFailedLoadLeavesTheCurrentSceneInPlace) {
    ASSERT_FALSE(scenes().loadNow("First"));
    // "Local" belongs to the scene being replaced, so the new file may not refer to it.
    ASSERT_TRUE(scenes().loadScene("Broken"));
    // loadScene accepted the request because the name is in the build order; the bad reference
    // comes to light when the frame carries out the load.
    w.frames(1);
    EXPECT_NE(w.world->findByPath("Local"), nullptr);
    EXPECT_EQ(scenes().activeScene().name, "First");
    EXPECT_NE(scenes().lastError().find("no object at path 'Local'"), std::string::npos);
    EXPECT_TRUE(w.console.has(scenes().lastError()));
}

TEST_F(SceneLoads, UnknownNamesAndIndicesAreRefused) {
    EXPECT_FALSE(scenes().loadScene("Nowhere"));
    // With three scenes the valid indices are 0 to 2, so 3 is the first one past the end.
    EXPECT_FALSE(scenes().loadScene(3));
    EXPECT_FALSE(scenes().loadScene(-1));
    // A refused request must not leave anything queued for the end of the frame.
    EXPECT_FALSE(scenes().hasPendingLoad());
    EXPECT_TRUE(w.console.has("cannot load scene 'Nowhere': it is not in the build order"));
}

TEST_F(SceneLoads, ReloadingTheSameSceneMakesFreshObjects) {
    ASSERT_FALSE(scenes().loadNow("First"));
    const engine::ObjectRef local(w.world->findByPath("Local"));
    scenes().loadScene(scenes().activeScene().buildIndex);
    w.frames(1);
    EXPECT_FALSE(local);
    // Three Probes are expected below: the Keeper that survived, plus the new Keeper and the new
    // Local from the file.
    EXPECT_NE(w.world->findByPath("Local"), nullptr);
    // The kept object survives and the file brings its own again, as it would from any scene;
    // singletons that must stay unique check for themselves.
    EXPECT_EQ(w.world->findComponents<Probe>().size(), 3u);
}

TEST_F(SceneLoads, AFailedLoadIsReportedOnce) {
    ASSERT_FALSE(scenes().loadNow("First"));
    EXPECT_TRUE(scenes().loadNow("Broken"));  // returned to the caller, who reports it
    // lastError is set by loadNow too, but the text must not have reached the console yet.
    EXPECT_FALSE(w.console.has(scenes().lastError()));
    ASSERT_TRUE(scenes().loadScene("Broken"));
    w.frames(1);
    size_t printed = 0;
    // Each comparison adds 0 or 1, so this counts the console lines that match the error exactly.
    // Since loadNow printed none, the single match comes from the deferred load.
    for (const auto& line : w.console.lines()) printed += line.text == scenes().lastError();
    EXPECT_EQ(printed, 1u);
}

TEST_F(SceneLoads, TheBuildOrderHoldsPlainNamesInARegularFile) {
    const auto assets = w.dataDir.path() / "assets";
    std::filesystem::create_directories(assets / "scenes");
    // loadBuildOrder is given the assets directory and looks for scenes/build.json beneath it;
    // this full path also appears in its error messages.
    const std::string file = (assets / "scenes" / "build.json").string();
    const struct {
        const char* text;
        std::string reason;
    } cases[] = {
        {R"({"scenes": ["../First"]})",
         "'../First' is not a plain scene name (no '/', '\\' or '..', at most 256 bytes)"},
        {R"({"scenes": ["First", "/etc/passwd"]})",
         "'/etc/passwd' is not a plain scene name (no '/', '\\' or '..', at most 256 bytes)"},
        {R"({"scenes": [".."]})", "'..' is not a plain scene name (no '/', '\\' or '..', at most 256 bytes)"},
        {R"({"scenes": [1e400]})", "malformed JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
    };
    // Every case overwrites the same file. The last one, 1e400, is beyond the range of a double,
    // so the JSON parser rejects it before any name is checked.
    for (const auto& c : cases) {
        std::ofstream(file) << c.text;
        EXPECT_FALSE(scenes().loadBuildOrder(assets)) << c.text;
        EXPECT_EQ(scenes().lastError(), "build order '" + file + "': " + c.reason);
    }
    // create_symlink fails if the path already exists, so the file from the last case has to go
    // first.
    std::filesystem::remove(file);
    // /dev/zero has no end, so a plain read to end of file would not return; the file type has to
    // be checked before reading.
    std::filesystem::create_symlink("/dev/zero", file);
    EXPECT_FALSE(scenes().loadBuildOrder(assets));
    EXPECT_EQ(scenes().lastError(), "build order '" + file + "': cannot read the file: not a regular file");
    EXPECT_EQ(scenes().buildOrder().size(), 3u);  // the good order stays
}

}  // namespace

// What a load parsed is freed on a worker thread; loads that follow each other, and the world's
// end, wait for it rather than racing it.
TEST(SceneLoadRelease, BackToBackLoadsAndTheWorldsEndWaitForTheReleasingThread) {
    Probe::journal().clear();
    {
        // The inner block ends the world before the journal is counted, so the objects of the last
        // load are included.
        testing_support::TestWorld w{testing_support::registerProbe};
        const auto dir = w.dataDir.path();
        // The repeat makes 50 Probes per load, and Part_49 is the last of them. The parents A and
        // B carry no Probe.
        std::ofstream(dir / "part.json") << R"({"templates": {"P": {"components": [{"type": "Probe"}]}},
            "objects": [{"template": "P", "name": "Part", "repeat": {"count": 50, "name": "Part_{i}"}}]})";
        std::ofstream(dir / "A.json") << R"({"objects": [{"name": "A", "children": [{"include": "part.json"}]}]})";
        std::ofstream(dir / "B.json") << R"({"objects": [{"name": "B", "children": [{"include": "part.json"}]}]})";
        w.world->scenes().setBuildOrder(dir, {"A", "B"});
        // Four loads of 50 Probes give the 200 onDestroy entries expected at the end: three sets
        // go when the next scene replaces them, the fourth with the world.
        for (const char* scene : {"A", "B", "A", "B"}) {
            ASSERT_EQ(w.world->scenes().loadNow(scene), std::nullopt);
            EXPECT_NE(w.world->findByPath(std::string(scene) + "/Part_49"), nullptr);
        }
        w.frames(1);
    }
    // Every copy of every load was destroyed once, its hook run.
    EXPECT_EQ(std::count_if(Probe::journal().begin(), Probe::journal().end(),
                            [](const std::string& e) { return e.ends_with(".onDestroy"); }),
              200);
}
