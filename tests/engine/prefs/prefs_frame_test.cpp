// The writes of one frame go to disk as one atomic write at its end; outside a frame each setter
// writes at once.

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/type_builder.h"
#include "support/test_world.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::QuietConsole;
using test::TempDir;

TEST(PrefsFrame, SetsInAFrameReachTheDiskTogetherInOneWriteAtItsEnd) {
    TempDir dir;
    const fs::path file = dir / "prefs.json";
    QuietConsole console;
    Prefs prefs(file, console);
    ASSERT_TRUE(prefs.setInt("levelNumber", 1));  // outside a frame: on disk at once
    EXPECT_EQ(Prefs::parse(test::readText(file)).values.at("levelNumber"), Prefs::Value(1));
    const std::string before = test::readText(file);

    {
        const Prefs::FrameScope frame(&prefs);
        EXPECT_TRUE(prefs.setInt("levelNumber", 2));
        EXPECT_TRUE(prefs.setFloat("volume", 0.5f));
        EXPECT_TRUE(prefs.setString("name", "Ann"));
        EXPECT_TRUE(prefs.deleteKey("nothing"));
        EXPECT_EQ(test::readText(file), before) << "nothing is written before the frame ends";
        EXPECT_TRUE(prefs.pending());
    }
    EXPECT_FALSE(prefs.pending());
    const Prefs::Parsed after = Prefs::parse(test::readText(file));
    EXPECT_EQ(after.values, prefs.values());
    // The backup is the file as it was before the last write: with one write per frame, that is
    // the file from before the frame.
    EXPECT_EQ(test::readText(dir / "prefs.json.bak"), before);

    // A frame that sets nothing writes nothing.
    const auto stamp = fs::last_write_time(file);
    const std::string bakBefore = test::readText(dir / "prefs.json.bak");
    { const Prefs::FrameScope idle(&prefs); }
    EXPECT_EQ(fs::last_write_time(file), stamp);
    EXPECT_EQ(test::readText(dir / "prefs.json.bak"), bakBefore);
}

TEST(PrefsFrame, PendingChangesGoOutOnFlushAndWhenTheStoreCloses) {
    TempDir dir;
    const fs::path file = dir / "prefs.json";
    {
        QuietConsole console;
        Prefs prefs(file, console);
        prefs.beginFrame();
        prefs.setInt("a", 1);
        EXPECT_TRUE(prefs.flush());
        EXPECT_EQ(Prefs::parse(test::readText(file)).values.count("a"), 1u);
        prefs.setInt("b", 2);
        // The run ends mid-frame (a quit from a hook): closing the store still saves it.
    }
    QuietConsole console;
    EXPECT_EQ(Prefs(file, console).getInt("b"), 2);
}

TEST(PrefsFrame, AFailedFrameWriteIsLoggedOnceNamingTheChanges) {
    TempDir dir;
    const fs::path file = dir / "prefs.json";
    QuietConsole console;
    Prefs prefs(file, console);
    fs::create_directories(dir / "prefs.json.tmp" / "x");  // appears while running
    prefs.beginFrame();
    EXPECT_TRUE(prefs.setInt("a", 1));
    EXPECT_TRUE(prefs.setInt("b", 2));
    EXPECT_TRUE(prefs.setInt("c", 3));
    EXPECT_FALSE(prefs.endFrame());
    EXPECT_EQ(test::errorLines(console).size(), 1u) << test::transcript(console);
    EXPECT_TRUE(test::hasError(console, {"prefs: cannot save '" + file.string() +
                                         "' after setting \"a\" and 2 more changes: cannot remove the stale "
                                         "staging entry '" +
                                         (dir / "prefs.json.tmp").string() + "': "}))
        << test::transcript(console);
    // Not retried every frame; the values go out with the next change once the way is clear.
    prefs.beginFrame();
    EXPECT_TRUE(prefs.endFrame());
    EXPECT_EQ(test::errorLines(console).size(), 1u);
    fs::remove_all(dir / "prefs.json.tmp");
    EXPECT_TRUE(prefs.setInt("d", 4));
    QuietConsole reread;
    EXPECT_EQ(Prefs(file, reread).values().size(), 4u);
}

/// Sets two values from update and checks from lateUpdate that the disk has not seen them yet.
class FrameWriter : public Component {
public:
    static void bind(TypeBuilder<FrameWriter>&) {}
    int frames = 0;
    bool sawEarlyWrite = false;

protected:
    void update() override {
        ++frames;
        world().prefs().setInt("frames", frames);
        world().prefs().setString("last", "frame " + std::to_string(frames));
    }
    void lateUpdate() override {
        const auto onDisk = Prefs::parse(test::readText(world().prefs().file())).values;
        const auto found = onDisk.find("frames");
        if (found != onDisk.end() && found->second == Prefs::Value(frames)) sawEarlyWrite = true;
    }
};

TEST(PrefsFrame, WorldFramesWriteOnceAtTheirEnd) {
    testing_support::TestWorld w([](TypeRegistry& r) { r.add<FrameWriter>("FrameWriter"); });
    FrameWriter* writer = w.world->createObject("Writer").addComponent<FrameWriter>();
    ASSERT_NE(writer, nullptr);
    w.frames(3);
    EXPECT_EQ(writer->frames, 3);
    EXPECT_FALSE(writer->sawEarlyWrite);
    QuietConsole console;
    const Prefs reread(w.prefs->file(), console);
    EXPECT_EQ(reread.getInt("frames"), 3);
    EXPECT_EQ(reread.getString("last"), "frame 3");
}

}  // namespace
}  // namespace engine
