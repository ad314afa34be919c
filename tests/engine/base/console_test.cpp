// The console: information to standard output, errors to standard error, every line to the log
// file, and only the latest lines kept in memory however long the run.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/base/console.h"
#include "support/test_world.h"

namespace {

TEST(Console, ErrorsGoToStandardErrorAndInformationToStandardOutput) {
    // Echo stays at its default here, which is on; the other tests turn it off to keep their many
    // lines out of the test output.
    engine::Console console;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    console.info("loaded");
    console.error("broken");
    // Both streams are taken back before any check runs, so a failure message is not swallowed by
    // the capture.
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "loaded\n");
    // The prefix belongs to the written output only; the text kept in memory goes without it, as
    // the clearing test shows.
    EXPECT_EQ(err, "error: broken\n");
}

TEST(Console, KeepsTheLatestLinesInMemoryAndWritesEveryLineToTheLog) {
    testing_support::TempDir dir;
    const auto logFile = dir.path() / "run.log";
    engine::Console console;
    console.setEcho(false);
    ASSERT_TRUE(console.openLogFile(logFile.string()));
    // Three full rounds and 7 lines more, so the kept lines end partway through a round. The
    // oldest one left is number 2 * kKeptLines + 7.
    const size_t total = engine::Console::kKeptLines * 3 + 7;
    for (size_t i = 0; i < total; ++i)
        (i % 2 ? console.error("line " + std::to_string(i)) : console.info("line " + std::to_string(i)));

    ASSERT_EQ(console.lines().size(), engine::Console::kKeptLines);
    EXPECT_EQ(console.lines().front().text, "line " + std::to_string(total - engine::Console::kKeptLines));
    EXPECT_EQ(console.lines().back().text, "line " + std::to_string(total - 1));
    EXPECT_FALSE(console.has("line 0"));

    // Read while the console still has the log open, so the lines must already have reached the
    // file by now.
    std::ifstream in(logFile);
    size_t count = 0;
    std::string first;
    // The count rises after the body, so count == 1 picks the second line: number 1, which is odd
    // and therefore an error.
    for (std::string line; std::getline(in, line); ++count)
        if (count == 1) first = line;
    EXPECT_EQ(count, total);
    EXPECT_EQ(first, "error: line 1");
}

TEST(Console, AClearedConsoleKeepsItsNewLinesInOrderBeforeAndAfterTheyWrapAgain) {
    engine::Console console;
    console.setEcho(false);
    const size_t limit = engine::Console::kKeptLines;
    // Five lines past the limit, so the clear happens after the oldest lines have been displaced,
    // not on a freshly filled console.
    for (size_t i = 0; i < limit + 5; ++i) console.info("old " + std::to_string(i));
    console.clear();
    EXPECT_TRUE(console.lines().empty());
    EXPECT_FALSE(console.has("old " + std::to_string(limit)));

    console.error("a");
    console.info("b");
    ASSERT_EQ(console.lines().size(), 2u);
    EXPECT_EQ(console.lines()[0].text, "a");
    EXPECT_EQ(console.lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(console.lines().back().text, "b");

    // Exactly as many lines as are kept, which pushes out just "a" and "b" and leaves "new 0" as
    // the oldest.
    for (size_t i = 0; i < limit; ++i) console.info("new " + std::to_string(i));
    ASSERT_EQ(console.lines().size(), limit);
    EXPECT_EQ(console.lines().front().text, "new 0");
    size_t i = 0;
    // Iteration must run from the oldest to the newest line, even after wrapping.
    for (const engine::LogLine& line : console.lines()) EXPECT_EQ(line.text, "new " + std::to_string(i++));
    EXPECT_EQ(console.count("b"), 0u);
}

}  // namespace
