// The disk writer: a burst of hand-overs is one batch holding each file's latest content, a flush
// waits for the disk, failures stay with the file they concern, and a store writing through it
// returns from its frames without having written, then is on disk by its flush.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/prefs/disk_writer.h"
#include "engine/prefs/prefs.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::QuietConsole;

TEST(DiskWriterThread, ABurstIsOneBatchOfEachFilesLatestContent) {
    test::TempDir dir;
    DiskWriter writer(std::chrono::seconds(30));  // only the flush ends the gathering
    for (int i = 1; i <= 3; ++i) writer.replace(dir / "a.json", "a" + std::to_string(i));
    writer.replace(dir / "b.json", "b1", dir / "b.json.bak");
    // This relies on the 30 second gathering time; with a short one the writer could get to the
    // disk before the check.
    EXPECT_FALSE(fs::exists(dir / "a.json")) << "still gathering";
    writer.flush();
    EXPECT_EQ(test::readText(dir / "a.json"), "a3");
    EXPECT_EQ(test::readText(dir / "b.json"), "b1");
    EXPECT_EQ(writer.batches(), 1u);
    writer.replace(dir / "b.json", "b2", dir / "b.json.bak");
    writer.flush();
    EXPECT_EQ(test::readText(dir / "b.json"), "b2");
    EXPECT_EQ(test::readText(dir / "b.json.bak"), "b1") << "the backup rotated as a direct write does";
    EXPECT_EQ(writer.batches(), 2u);
    writer.flush();
    EXPECT_EQ(writer.batches(), 2u) << "nothing to write, nothing written";
    EXPECT_EQ(test::filesIn(dir.path()), (std::vector<std::string>{"a.json", "b.json", "b.json.bak"}));
}

TEST(DiskWriterThread, AFailureStaysWithItsFileAndTheRestIsWritten) {
    test::TempDir dir;
    // The folder "missing" is never created, so nothing can be created at this path.
    const fs::path lost = dir / "missing" / "state.json";
    DiskWriter writer;
    writer.replace(lost, "x");
    writer.replace(dir / "good.json", "y");
    writer.flush();
    EXPECT_EQ(test::readText(dir / "good.json"), "y");
    EXPECT_TRUE(writer.takeFailures(dir / "good.json").empty());
    // Taking the failures also removes them, which is why the second call for the same path
    // returns nothing.
    const std::vector<std::string> failures = writer.takeFailures(lost);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("cannot create"), std::string::npos) << failures[0];
    EXPECT_TRUE(writer.takeFailures(lost).empty()) << "reported once";
}

TEST(DiskWriterThread, WhatIsHandedOverAsTheWriterEndsIsStillWritten) {
    test::TempDir dir;
    {
        DiskWriter writer(std::chrono::seconds(30));
        writer.replace(dir / "last.json", "z");
    }
    EXPECT_EQ(test::readText(dir / "last.json"), "z");
}

TEST(PrefsThread, FramesHandTheirChangesToTheWriterAndFlushWaitsForTheDisk) {
    test::TempDir dir;
    const fs::path file = dir / "prefs.json";
    QuietConsole console;
    // Declared before the store because the store keeps a pointer to it and still writes through
    // it while closing; locals are destroyed in reverse order.
    DiskWriter writer(std::chrono::seconds(30));
    {
        Prefs prefs(file, console);
        prefs.writeThrough(&writer);
        prefs.beginFrame();
        prefs.setInt("level", 3);
        // With a writer attached, true here means the change was handed over, not that it is on
        // disk. `pending()` likewise turns false at the hand-over.
        EXPECT_TRUE(prefs.endFrame());
        EXPECT_FALSE(prefs.pending()) << "handed over";
        EXPECT_FALSE(fs::exists(file)) << "the frame did not wait for the disk";
        EXPECT_TRUE(prefs.setInt("coins", 5)) << "outside a frame too";
        // The file can be parsed straight afterwards because this returns only once the writer has
        // written what it was given, without waiting out the 30 seconds.
        EXPECT_TRUE(prefs.flush());
        EXPECT_EQ(Prefs::parse(test::readText(file)).values.at("coins"), Prefs::Value(5));
        // Left without a flush on purpose: the reopened store finds level 4 only if closing the
        // first one wrote it.
        prefs.setInt("level", 4);
    }  // closing the store waits for its last write
    // A console of its own keeps anything logged while reopening out of the final check, which
    // covers the writing store alone.
    QuietConsole reader;
    const Prefs reopened(file, reader);
    EXPECT_EQ(reopened.getInt("level"), 4);
    EXPECT_EQ(reopened.getInt("coins"), 5);
    EXPECT_EQ(test::errorLines(console), std::vector<std::string>{});
}

TEST(PrefsThread, AWriteThatFailedOnTheWriterIsLoggedByTheStore) {
    test::TempDir dir;
    QuietConsole console;
    DiskWriter writer;
    Prefs prefs(dir / "prefs.json", console);
    prefs.writeThrough(&writer);
    // A directory that holds a file cannot be removed or replaced by a plain file operation, so
    // the store's write fails at its staging step, before prefs.json is touched.
    fs::create_directory(dir / "prefs.json.tmp");
    test::writeText(dir / "prefs.json.tmp" / "keep", "x");  // a staging name that cannot be cleared
    // The result is not checked, since the write happens later on the writer. The failure surfaces
    // at the flush, which returns false and logs exactly one line.
    prefs.setInt("level", 2);
    EXPECT_FALSE(prefs.flush());
    const std::vector<std::string> errors = test::errorLines(console);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("prefs: cannot save"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace engine
