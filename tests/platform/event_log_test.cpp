// The analytics event log: one JSON object per line, on disk as soon as it is appended, kept across
// runs, and never a reason for the game to stop.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "engine/base/console.h"
#include "platform/event_log.h"
#include "support/test_world.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace {

// Appends records through the event log in temporary folders and reads the file back line by line,
// to check what has reached the disk. Opening the file anew on each read lets a test look at it
// while the log is still open. The fixture's tests cover ordinary writing, odd bytes and a log
// that cannot be opened. The two fresh-line tests leave a record cut short, by hand or by a file
// size limit, and check that later records stay whole.
std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class EventLogFile : public ::testing::Test {
protected:
    // Turns off the echo only; the console still collects its lines, which the tests count.
    EventLogFile() { console.setEcho(false); }
    engine::Console console;
    testing_support::TempDir dir;
};

TEST_F(EventLogFile, EachRecordIsOneLineOnDiskAtOnceAndLaterRunsAppend) {
    // The folder `fresh` does not exist yet, so the first append also shows that it gets created.
    const auto file = snipwell::EventLog::pathIn(dir.path() / "fresh");
    {
        snipwell::EventLog log(file, console);
        EXPECT_TRUE(log.append({{"service", "bytebrew"}, {"event", "A"}}));
        // JSON writes the line break inside the text as an escape, so the record still takes one
        // line of the file.
        EXPECT_TRUE(log.append({{"service", "bytebrew"}, {"event", "B"}, {"parameters", {{"text", "two\nlines"}}}}));
        // Read while the log is still open: nothing waits in a buffer.
        EXPECT_EQ(readLines(file).size(), 2u);
    }
    snipwell::EventLog again(file, console);
    again.append({{"service", "bytebrew"}, {"event", "C"}});
    const auto lines = readLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(lines[1]).at("parameters").at("text"), "two\nlines");
    EXPECT_EQ(nlohmann::json::parse(lines[2]).at("event"), "C");
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(EventLogFile, TextThatIsNotUtf8IsWrittenWithReplacements) {
    snipwell::EventLog log(dir.path() / "events.jsonl", console);
    // Neither 0xFF nor 0xFE can occur in UTF-8. Each of the two bytes becomes one U+FFFD, written
    // as EF BF BD, and the record is kept.
    EXPECT_TRUE(log.append({{"event", std::string("model \xff\xfe")}}));
    const auto lines = readLines(dir.path() / "events.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(lines[0]).at("event"), "model \xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(EventLogFile, ALogThatCannotBeOpenedIsReportedOnceAndTheGameGoesOn) {
    // A regular file in the folder's place makes opening fail whatever rights the test runs with.
    std::ofstream(dir.path() / "blocker") << "a file where the folder should be";
    snipwell::EventLog log(dir.path() / "blocker" / "events.jsonl", console);
    EXPECT_FALSE(log.isOpen());
    // A log that did not open answers false without throwing, and these two appends add no message
    // to the single one expected below.
    EXPECT_FALSE(log.append({{"event", "A"}}));
    EXPECT_FALSE(log.append({{"event", "B"}}));
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_EQ(console.lines()[0].text, "event log '" + (dir.path() / "blocker" / "events.jsonl").string() +
                                           "' cannot be opened for appending; analytics events are not recorded");
}

}  // namespace

namespace {

TEST(EventLogFreshLine, ARecordAfterAnInterruptedWriteStartsOnAFreshLine) {
    testing_support::TempDir dir;
    engine::Console console;
    console.setEcho(false);
    const auto file = snipwell::EventLog::pathIn(dir.path());
    // Leaves a whole record and then a piece without a line break, as a run killed while writing
    // would.
    std::ofstream(file) << "{\"service\":\"bytebrew\",\"event\":\"A\"}\n{\"service\":\"byt";
    {
        snipwell::EventLog log(file, console);
        EXPECT_TRUE(log.append({{"service", "bytebrew"}, {"event", "B"}}));
        EXPECT_TRUE(log.append({{"service", "bytebrew"}, {"event", "C"}}));
    }
    {
        snipwell::EventLog log(file, console);  // a clean end adds no blank line
        EXPECT_TRUE(log.append({{"service", "bytebrew"}, {"event", "D"}}));
    }
    // The piece keeps a line to itself: B starts on a new line, and the second log adds no empty
    // line before D.
    const std::vector<std::string> expected = {
        R"({"service":"bytebrew","event":"A"})", R"({"service":"byt)", R"({"service":"bytebrew","event":"B"})",
        R"({"service":"bytebrew","event":"C"})", R"({"service":"bytebrew","event":"D"})"};
    EXPECT_EQ(readLines(file), expected);
    EXPECT_TRUE(console.lines().empty());
}

TEST(EventLogFreshLine, ARecordAfterAFullDiskMidRunStartsOnAFreshLine) {
    testing_support::TempDir dir;
    const auto file = snipwell::EventLog::pathIn(dir.path());
    // In a child: a file size limit cuts a record short (as a full disk would), then room returns.
    const std::string failure = engine::test::runInChild([&]() -> std::string {
        // The size limit and the ignored signal hold for a whole process, so they stay in the
        // child. Failures go back as text for the parent to check.
        engine::Console console;
        console.setEcho(false);
        snipwell::EventLog log(file, console);
        if (!log.append({{"service", "bytebrew"}, {"event", "A"}})) return "the first record failed";
        // By default this signal ends the process when a write passes the limit; ignored, the
        // write fails and the log can report it.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Allows 20 bytes beyond the present size, far less than the next record with its 200
        // letters. The hard limit is kept, so the old soft limit can be set again afterwards.
        const rlimit tight{static_cast<rlim_t>(std::filesystem::file_size(file) + 20), limit.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &tight);
        if (log.append({{"service", "bytebrew"}, {"event", std::string(200, 'x')}})) return "the cut record succeeded";
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The same log object goes on after its failed write, without being opened again.
        if (!log.append({{"service", "bytebrew"}, {"event", "C"}})) return "the record after the full disk failed";
        return "";
    });
    ASSERT_EQ(failure, "");
    const auto lines = readLines(file);
    // The cut record keeps its own (unparseable) line; the next one is whole on the next line.
    const std::string cut = R"({"service":"bytebrew","event":")" + std::string(200, 'x') + "\"}";
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"service":"bytebrew","event":"A"})");
    // How much of the record got through is left open: it must be something, and it must be the
    // beginning of the full record.
    EXPECT_FALSE(lines[1].empty());
    EXPECT_EQ(cut.rfind(lines[1], 0), 0u) << lines[1];
    EXPECT_EQ(lines[2], R"({"service":"bytebrew","event":"C"})");
}

}  // namespace
