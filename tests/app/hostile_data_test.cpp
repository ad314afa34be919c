// The executable against what a hostile or unlucky user leaves in its data folder, its sandbox,
// its preferences and its command line: every case ends with its exit status and one line naming
// what was refused, in bounded memory, leaves a file outside the folder untouched and keeps the
// player's progress.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "frontend/run_support.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;

// Puts the executable through a table of bad inputs with one parameterized test. Each row's `make`
// plants its input after the test has written good defaults into a fresh temporary folder, so a
// row may replace a default such as the sandbox or the preferences. The row's `run` then picks the
// command line, and its exit code and message are compared with what the run gave. Checks on peak
// memory, the outside file and the unlocked level are shared by all rows, so a row that rewrites
// prefs.json must keep `unlockedLevels` at 4.
struct Place {
    fs::path data;     // the data folder
    fs::path outside;  // a file beside it, which nothing may change
    fs::path sandbox;  // the run's sandbox file
};

// Replaces the whole file. The stream is a temporary, so the bytes are flushed and the file closed
// by the end of the statement, before a later truncate or run opens it.
void write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

/// A sparse file of `size` zero bytes (no disk used), ending in `tail`.
void sparse(const fs::path& file, off_t size, const std::string& tail = "") {
    // The file has to exist first, as truncate() does not create one.
    write(file, "");
    // Growing a file this way leaves a hole that reads as zeros. On failure the file stays empty
    // and gets no tail.
    if (::truncate(file.c_str(), size) != 0) return;
    // Append mode keeps the hole; opening for plain output would cut the file back to nothing.
    std::ofstream(file, std::ios::binary | std::ios::app) << tail;
}

// Depth 2 gives {"service":"x","a":[[]]} and a newline. The brackets balance, so the line is valid
// JSON and its depth is the only ground for skipping it.
std::string nested(int depth) {
    return "{\"service\":\"x\",\"a\":" + std::string(static_cast<size_t>(depth), '[') +
           std::string(static_cast<size_t>(depth), ']') + "}\n";
}

// Two keys give {"service":"x","parameters":{"0":0,"1":0}} and a newline. The keys are the loop's
// numbers and so all differ, which keeps a parser from merging them and lowering the count.
std::string manyKeys(int keys) {
    std::string line = "{\"service\":\"x\",\"parameters\":{";
    // The comma goes before every key but the first, so the object has no trailing comma.
    for (int i = 0; i < keys; ++i) line += (i ? ",\"" : "\"") + std::to_string(i) + "\":0";
    return line + "}}\n";
}

// Chooses the command line in the test's switch. The two Empty values pass "" where the folder
// belongs, and Game is the one value whose saved state files are checked afterwards.
enum class Run { Game, Events, EmptyDataDir, EmptyEventsDir };

// In the table, 0 goes with input that is set aside, ignored or skipped, 1 with an event log that
// `events` cannot read, and 2 with an empty path argument.
struct Case {
    const char* name;
    Run run;
    // Called once, after the default files exist and before the executable starts.
    std::function<void(const Place&)> make;
    int exitCode;
    /// A line of the output holds this; {data} and {sandbox} name the run's folder and sandbox.
    const char* message;
};

// Messages are matched as substrings. Several stop just before text that the row does not fix,
// such as the suffix after ".corrupt-" or the offset after "at byte".
const Case cases[] = {
    {"StoredEventsAreAFifo", Run::Game,
     [](const Place& p) { ::mkfifo((p.data / "analytics_pending.jsonl").c_str(), 0600); }, 0,
     "analytics: '{data}/analytics_pending.jsonl' cannot be read (not a regular file); moved it to "
     "'{data}/analytics_pending.jsonl.corrupt-"},
    {"EventLogIsAFifo", Run::Game, [](const Place& p) { ::mkfifo((p.data / "events.jsonl").c_str(), 0600); }, 0,
     "event log '{data}/events.jsonl' cannot be used (not a regular file); moved it to '{data}/events.jsonl.corrupt-"},
    {"EventLogIsADirectory", Run::Game, [](const Place& p) { fs::create_directories(p.data / "events.jsonl" / "x"); },
     0, "event log '{data}/events.jsonl' cannot be used (is a directory, not a file); moved it to"},
    {"StoredEventsLinkToDevZero", Run::Game,
     [](const Place& p) { fs::create_symlink("/dev/zero", p.data / "analytics_pending.jsonl"); }, 0,
     "analytics: '{data}/analytics_pending.jsonl' cannot be read (a link out of its folder); moved it to"},
    {"StoredEventsAreAGigabyteWithoutANewline", Run::Game,
     [](const Place& p) { sparse(p.data / "analytics_pending.jsonl", off_t{1} << 30); }, 0,
     "analytics: '{data}/analytics_pending.jsonl' cannot be read (larger than 16777216 bytes); moved it to"},
    {"StoredEventsLinkToAFileOutside", Run::Game,
     [](const Place& p) { fs::create_symlink(p.outside, p.data / "analytics_pending.jsonl"); }, 0,
     "analytics: '{data}/analytics_pending.jsonl' cannot be read (a link out of its folder); moved it to"},
    {"EventLogLinksToAFileOutside", Run::Game,
     [](const Place& p) { fs::create_symlink(p.outside, p.data / "events.jsonl"); }, 0,
     "event log '{data}/events.jsonl' cannot be used (a link out of its folder); moved it to"},
    {"StoredEventLinesTooLong", Run::Game,
     [](const Place& p) {
         // Two lines, the first with a name of 100000 characters and the second short. The
         // expected count of 1 means that the short one must still be accepted as an event.
         write(p.data / "analytics_pending.jsonl",
               "{\"name\":\"" + std::string(100000, 'a') + "\"}\n{\"name\":\"b\"}\n");
     },
     0, "analytics: '{data}/analytics_pending.jsonl': 1 line holding no event skipped"},
    {"FetchTimeHuge", Run::Game,
     [](const Place& p) { write(p.data / "remote_config.json", R"({"fetchTime": 9223372036854775807})"); }, 0,
     "remote config: '{data}/remote_config.json' \"fetchTime\": 9223372036854775807 is not a time"},
    {"FetchTimeBeyondTheSignedRange", Run::Game,
     [](const Place& p) { write(p.data / "remote_config.json", R"({"fetchTime": 18446744073709551615})"); }, 0,
     "remote config: '{data}/remote_config.json' \"fetchTime\": 18446744073709551615 is not a time"},
    {"RecentFetchVeryNegative", Run::Game,
     [](const Place& p) {
         // The first and second entries lie before 1970 and 5 lies within the accepted range. The
         // message quotes the first bad entry and covers -1 with its closing words, so two bad
         // entries still give one line.
         write(p.data / "remote_config.json", R"({"recentFetches": [-9223372036854775807, -1, 5]})");
     },
     0,
     "remote config: '{data}/remote_config.json' \"recentFetches\": -9223372036854775807 is not a time "
     "(milliseconds from 1970 to the end of 2199); ignored, as is every other such entry"},
    {"ConsentStagingIsADirectory", Run::Game,
     [](const Place& p) { fs::create_directories(p.data / "consent.json.tmp" / "x"); }, 0,
     "consent.json: '{data}/consent.json.tmp' is a directory in the way of saving; moved it to"},
    {"RemoteConfigStagingIsADirectory", Run::Game,
     [](const Place& p) { fs::create_directories(p.data / "remote_config.json.tmp" / "x"); }, 0,
     "remote_config.json: '{data}/remote_config.json.tmp' is a directory in the way of saving; moved it to"},
    {"ConsentIsAFifo", Run::Game, [](const Place& p) { ::mkfifo((p.data / "consent.json").c_str(), 0600); }, 0,
     "'{data}/consent.json' cannot be read (not a regular file); moved it to"},
    {"ConversionDataNestedDeep", Run::Game,
     [](const Place& p) {
         // Replaces the default sandbox with 65000 balanced brackets, far past the limit of 64, so
         // a parser that recursed once per level without a limit would be at risk of exhausting
         // its stack.
         write(p.sandbox, "{\"appsflyer\": {\"conversionData\": {\"a\": " + std::string(65000, '[') +
                              std::string(65000, ']') + "}}}");
     },
     0, "sandbox {sandbox}: nested deeper than 64 levels (at byte "},
    {"FaultCountBeyondTheSignedRange", Run::Game,
     [](const Place& p) {
         // The count is 2^64 - 1. Converted to a signed 64-bit number it would become -1, which is
         // inside the allowed range, so it has to be refused before any such conversion.
         write(p.sandbox,
               R"({"admob": {"faults": [{"callback": "x", "fault": "never", "count": 18446744073709551615}]}})");
     },
     0, "sandbox {sandbox}: admob.faults[0].count: expected a whole number from -1 to 1000000"},
    {"SessionNumberIsText", Run::Game,
     [](const Place& p) {
         // This overwrites the default preferences, so it repeats `unlockedLevels` for the check
         // after the run. The bad session number must not cost the player the other values in the
         // same file.
         write(p.data / "prefs.json", R"({"SDKsessionNumber": "abc", "TermsShown": 1, "unlockedLevels": 4})");
     },
     0,
     "Vantrel: the preference \"SDKsessionNumber\" holds the text \"abc\", not a whole number; counting sessions "
     "from 1"},
    {"SessionNumberIsAFloat", Run::Game,
     [](const Place& p) {
         // Here the number sits inside an object keyed "float", and the message must quote the
         // inner 3.5.
         write(p.data / "prefs.json", R"({"SDKsessionNumber": {"float": 3.5}, "TermsShown": 1, "unlockedLevels": 4})");
     },
     0, "Vantrel: the preference \"SDKsessionNumber\" holds the number 3.5, not a whole number"},
    {"DataDirIsEmpty", Run::EmptyDataDir, [](const Place&) {}, 2,
     "snipwell: --data-dir: an empty path names no folder (see --help)"},
    {"EventsRecordNestedDeep", Run::Events, [](const Place& p) { write(p.data / "events.jsonl", nested(200000)); }, 0,
     "(line skipped: nested deeper than 64 levels)"},
    {"EventsRecordWithManyKeys", Run::Events, [](const Place& p) { write(p.data / "events.jsonl", manyKeys(80000)); },
     0, "(line skipped: more than 1000 keys)"},
    {"EventsLineOf600Megabytes", Run::Events,
     [](const Place& p) {
         // The 600 MiB of zeros hold no newline and so form one line, longer than the 512 MiB
         // memory cap if read whole. The tail's leading newline ends that line, and a well-formed
         // record follows it.
         sparse(p.data / "events.jsonl", off_t{600} << 20, "\n{\"service\":\"x\",\"event\":\"after\"}\n");
     },
     0, "(line skipped: longer than 1048576 bytes)"},
    {"EventsLogIsAFifo", Run::Events, [](const Place& p) { ::mkfifo((p.data / "events.jsonl").c_str(), 0600); }, 1,
     "snipwell events: '{data}/events.jsonl' cannot be read (not a regular file)"},
    {"EventsLogLinksOutside", Run::Events,
     [](const Place& p) { fs::create_symlink(p.outside, p.data / "events.jsonl"); }, 1,
     "snipwell events: '{data}/events.jsonl' cannot be read (a link out of its folder)"},
    {"EventsDataDirIsEmpty", Run::EmptyEventsDir, [](const Place&) {}, 2,
     "snipwell events: DATA_DIR: an empty path names no folder (see --help)"},
};

// Works on its own copy of the text. With a data folder of /tmp/t/data, '{data}/events.jsonl'
// becomes '/tmp/t/data/events.jsonl'.
std::string fill(std::string text, const Place& p) {
    // Each search starts again at the beginning of the text, so a path that itself contained its
    // placeholder would keep this loop going forever.
    for (const auto& [name, value] :
         {std::pair<std::string, std::string>{"{data}", p.data.string()}, {"{sandbox}", p.sandbox.string()}})
        for (size_t at; (at = text.find(name)) != std::string::npos;) text.replace(at, name.size(), value);
    return text;
}

// Parse errors do not throw here: a missing or malformed file gives a discarded value. Calling
// value() on that throws, which GoogleTest reports as a failure of the test.
nlohmann::json readJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

class HostileData : public ::testing::TestWithParam<Case> {};

TEST_P(HostileData, IsRefusedWithOneLineInBoundedMemoryAndNothingElseChanges) {
    testing_support::TempDir root;
    // The outside file is a sibling of the data folder, so a link to it from inside leads out of
    // that folder, yet it is still removed with the temporary root.
    const Place place{root.path() / "data", root.path() / "outside.jsonl", root.path() / "sandbox.json"};
    fs::create_directories(place.data);
    write(place.outside, "{\"kept\":true}\n");
    // Progress from earlier runs, and services that upload and save soon.
    write(place.data / "prefs.json", R"({"TermsShown": 1, "unlockedLevels": 4})");
    write(place.sandbox, R"({"analytics": {"uploadIntervalSeconds": 1}})");
    // Runs after the defaults so that the row's files win over them.
    GetParam().make(place);

    std::vector<std::string> args;
    switch (GetParam().run) {
        case Run::Game:
            // Six seconds of running against an upload interval of one second leaves time for
            // uploads and saves, except in rows that bring their own sandbox.
            args = {"--headless", "--data-dir", place.data.string(),   "--seconds",
                    "6",          "--sandbox",  place.sandbox.string()};
            break;
        case Run::Events:
            args = {"events", place.data.string()};
            break;
        case Run::EmptyDataDir:
            // Should the empty path be accepted after all, the run is still limited to one frame.
            args = {"--headless", "--data-dir", "", "--frames", "1"};
            break;
        case Run::EmptyEventsDir:
            args = {"events", ""};
            break;
    }
    const auto run = frontend_test::runSnipwell(args);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.output;
    // The placeholders can be filled only now, because the temporary folder differs from run to
    // run.
    const std::string message = fill(GetParam().message, place);
    EXPECT_NE(run.output.find(message), std::string::npos) << "wanted: " << message << "\n" << run.output;
    // The first case of each kind used to take 1 to 3 GB: a cap that holds keeps the run far below.
    EXPECT_LT(run.maxRssKb, 512 * 1024) << "peak memory in KiB";

    // Writing through a planted link would change this text, and deleting the link's target would
    // leave it empty; both fail the comparison.
    std::ifstream outside(place.outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(outside), {}), "{\"kept\":true}\n");
    const nlohmann::json prefs = readJson(place.data / "prefs.json");
    // The fallback of 0 makes a lost key fail just as a wrong level does.
    EXPECT_EQ(prefs.value("unlockedLevels", 0), 4) << prefs.dump();
    // The status is taken without following links, so a planted link still in place fails even
    // when its target is a regular file.
    if (GetParam().run == Run::Game) {
        // Saving works again: the services' state is on disk as regular files.
        for (const char* file : {"consent.json", "remote_config.json", "events.jsonl", "analytics_pending.jsonl"})
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(place.data / file))) << file;
        // Holds also for the rows where consent.json was a FIFO or its staging name a directory,
        // which shows that the blocked save went through in the end.
        EXPECT_EQ(readJson(place.data / "consent.json").value("status", ""), "NotRequired");
    }
}

// GoogleTest needs these names to be unique and made of letters, digits or underscores, which a
// new row's name must respect.
INSTANTIATE_TEST_SUITE_P(Cases, HostileData, ::testing::ValuesIn(cases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
