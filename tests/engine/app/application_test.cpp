// The run loop: how a run starts, what stops it, and the one-line reasons it gives.

#include <chrono>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/app/headless_app.h"
#include "engine/app/random.h"
#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/type_builder.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/scene_manager.h"
#include "support/test_world.h"

namespace {

using testing_support::TempDir;

// Quits in the update of the second frame, destroying an object and setting a preference there.
class Quitter : public engine::Component {
public:
    static void bind(engine::TypeBuilder<Quitter>&) {}
    // Static because the scene loader creates the component and the test reads the entries after
    // the run. awake() clears it, so entries from an earlier run in the same process don't carry
    // over.
    static inline std::vector<std::string> journal;

protected:
    void awake() override { journal.clear(); }
    // Frame numbers start at 1, so frame 1 only leaves an entry and frame 2 quits. Quitting comes
    // before the destroy and the preference write to show that both still take effect.
    void update() override {
        const uint64_t frame = world().time().frameCount;
        if (frame < 2) {
            journal.push_back("update " + std::to_string(frame));
            return;
        }
        journal.push_back("update " + std::to_string(frame) + " quits");
        world().app().quit();
        // The result is used unchecked, so a scene with this component must also contain an object
        // named "Doomed".
        world().findByPath("Doomed")->destroy();
        world().prefs().setInt("quitAt", static_cast<int>(frame));
    }
    void lateUpdate() override { journal.push_back("late " + std::to_string(world().time().frameCount)); }
};

// Gives each test its own assets and data folders, with a build list of two scenes: "Start" loads,
// while "Next" names a component type that is never registered. The registry is a member, so it
// outlives the applications that the tests create from it.
class Runs : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(assets.path() / "scenes");
        engine::registerEngineTypes(registry);
        write("build.json", R"({"scenes": ["Start", "Next"]})");
        write("Start.json", R"({"objects": [{"name": "Hello"}]})");
        write("Next.json", R"({"objects": [{"name": "Bad", "components": [{"type": "Nope"}]}]})");
    }
    // Replaces an existing file. The temporary stream closes at the end of the statement, so the
    // text is on disk before an application reads it.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(assets.path() / "scenes" / name) << text;
    }
    // With the scene left empty, the run begins with the first scene in build.json.
    engine::RunOptions options(std::string scene = "") {
        engine::RunOptions o;
        o.assetsDir = assets.path();
        o.dataDir = data.path();
        o.seed = 7;
        o.scene = std::move(scene);
        return o;
    }
    TempDir assets, data;
    engine::TypeRegistry registry;
};

TEST_F(Runs, FramesAndSecondsLimitARun) {
    auto o = options();
    o.frames = 5;
    engine::Application a(registry, o);
    a.console().setEcho(false);
    EXPECT_EQ(a.run(), 0);
    EXPECT_EQ(a.world().time().frameCount, 5u);
    EXPECT_EQ(a.world().scenes().activeScene().name, "Start");

    auto o2 = options();
    o2.seconds = 2.0;
    engine::Application b(registry, o2);
    b.console().setEcho(false);
    // start() returns the reason for a failure, so an empty result means success.
    ASSERT_FALSE(b.start());
    b.world().setTimeScale(0.0f);  // a paused game still ends: the limit counts simulated real time
    while (b.step()) {
    }
    // 2.0 seconds at 60 frames per second make 120 frames, even with the time scale at 0.
    EXPECT_EQ(b.world().time().frameCount, 120u);
}

TEST_F(Runs, AHeadlessRunsWallClockStartsAtTheSystemTimeAndFollowsTheRun) {
    // Taken before the application exists, so the clock's starting value can't be lower.
    const int64_t before =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    auto o = options();
    o.headless = true;
    engine::Application a(registry, o);
    a.console().setEcho(false);
    const int64_t start = a.app().utcMilliseconds();
    EXPECT_GE(start, before);
    ASSERT_FALSE(a.start());
    a.world().setTimeScale(0.0f);  // unscaled time: a paused game's clock still moves
    // 600 / 60 gives 10 seconds, which is the 10'000 ms expected below.
    for (int i = 0; i < 600; ++i) a.step();
    EXPECT_EQ(a.app().utcMilliseconds() - start, 10'000) << "600 frames of 1/60 s, however fast they ran";
    // A test may still move it, and it goes on following the run from there.
    a.app().advanceUtcMilliseconds(-3'600'000);
    a.step();
    // One more frame lasts 16.67 ms, which shows as 17 in whole milliseconds.
    EXPECT_EQ(a.app().utcMilliseconds() - start, 10'000 - 3'600'000 + 17);
}

TEST_F(Runs, QuitEndsTheLoopAfterTheFrame) {
    write("Start.json", R"({"objects": [{"name": "Hello", "components": [{"type": "Quitter"}]}, {"name": "Doomed"}]})");
    // The scene file refers to the component by this name, so it has to be registered before run()
    // loads the scene.
    registry.add<Quitter>("Quitter");
    engine::Application a(registry, options());
    a.console().setEcho(false);
    EXPECT_EQ(a.run(), 0);
    // The quitting frame runs to its end (late updates, destroys, the preference write); no
    // frame follows.
    EXPECT_EQ(Quitter::journal, (std::vector<std::string>{"update 1", "late 1", "update 2 quits", "late 2"}));
    EXPECT_EQ(a.world().time().frameCount, 2u);
    EXPECT_EQ(a.world().findByPath("Doomed"), nullptr);
    // A second Prefs object reads the file itself, which proves that the value reached the disk
    // and not just memory.
    EXPECT_EQ(engine::Prefs(data.path() / "prefs.json", a.console()).getInt("quitAt"), 2);
}

// Covers a scene missing from the build list, a listed scene that fails to load, and a build list
// that can't be parsed.
TEST_F(Runs, StartFailuresGiveOneLineReasons) {
    struct Case {
        std::string scene;
        std::string reason;
    };
    const Case cases[] = {
        {"Elsewhere", "unknown scene 'Elsewhere'"},
        {"Next", "scene '" + (assets.path() / "scenes" / "Next.json").string() +
                     "': object 'Bad': unknown component type 'Nope'"},
    };
    for (const Case& c : cases) {
        engine::Application a(registry, options(c.scene));
        a.console().setEcho(false);
        // value_or turns an unexpected success into an empty string, which then fails the
        // comparison with a readable message.
        EXPECT_EQ(a.start().value_or(""), c.reason);
        EXPECT_EQ(a.run(), 1);
        size_t printed = 0;  // by run(), once
        // The comparison adds 1 for each matching line. The total of 1 also shows that the
        // separate start() call above printed nothing.
        for (const auto& line : a.console().lines()) printed += line.text == c.reason;
        EXPECT_EQ(printed, 1u) << c.reason;
    }
    write("build.json", "{\"scenes\": ");
    engine::Application broken(registry, options());
    broken.console().setEcho(false);
    // Only the beginning is compared, leaving room for further detail after "malformed JSON".
    EXPECT_TRUE(broken.start().value_or("").starts_with(
        "build order '" + (assets.path() / "scenes" / "build.json").string() + "': malformed JSON"));
}

TEST(RandomGenerator, SameSeedSameSequenceAndRangesHold) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        // The integer range leaves out its upper end, giving 0, 1 or 2 here, while the float range
        // may return either end.
        const int x = a.range(0, 3);
        EXPECT_EQ(x, b.range(0, 3));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 3);
        const float f = a.range(-1.0f, 1.0f);
        // The result is dropped, but the draw keeps b in step with a; without it the integers
        // would be compared at different points of the sequence from the second pass on.
        b.range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_EQ(a.range(5, 5), 5);  // an empty range gives its start
}

TEST(HeadlessDevice, RecordsLinksAndReportsSettableState) {
    engine::Console console;
    console.setEcho(false);
    engine::HeadlessApp app(console, 1);
    EXPECT_TRUE(app.openUrl("https://example.org/store"));
    EXPECT_EQ(app.openedUrls(), (std::vector<std::string>{"https://example.org/store"}));
    app.setInternetReachability(engine::InternetReachability::NotReachable);
    EXPECT_EQ(app.internetReachability(), engine::InternetReachability::NotReachable);
    EXPECT_FALSE(app.version().empty());
    EXPECT_FALSE(app.osDescription().empty());
}

}  // namespace
