// The services' state files keep saving whatever is found under their names: a staging entry left
// in the way is repaired as the preference store repairs its own, and a state that cannot be used
// is moved aside with one line, never overwritten.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "engine/base/console.h"
#include "platform/runtime/state_file.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;

// Puts an obstacle under the state file's name or its staging name, then opens, reads and saves
// the state twice in the same folder. The first launch must read an empty object, save, and print
// exactly one console line; the second must read back what was saved and print nothing. The rows
// carry the maker of the obstacle, the start of the expected line and whether it is an error, so a
// single parameterized test serves them all.
struct InTheWay {
    const char* name;
    const char* entry;  // beside the state file "consent.json"
    std::function<void(const fs::path&)> make;
    const char* line;  // the console line's start, with {} for the state file's folder
    bool isError;
};

// Rows for the staging entry expect a line that is not an error, rows for the state file itself
// expect one. The text stops before the part that differs from run to run, such as what follows
// ".corrupt-".
const InTheWay inTheWay[] = {
    {"StagingIsADirectory", "consent.json.tmp", [](const fs::path& p) { fs::create_directories(p / "x"); },
     "consent.json: '{}/consent.json.tmp' is a directory in the way of saving; moved it to "
     "'{}/consent.json.tmp.corrupt-",
     false},
    {"StagingIsAnEmptyDirectory", "consent.json.tmp", [](const fs::path& p) { fs::create_directories(p); },
     "consent.json: removed the empty directory '{}/consent.json.tmp'", false},
    {"StagingIsAFifo", "consent.json.tmp", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); },
     "consent.json: '{}/consent.json.tmp' is a special file in the way of saving; moved it", false},
    {"StagingIsALeftOverFile", "consent.json.tmp", [](const fs::path& p) { std::ofstream(p) << "{\"st"; },
     "consent.json: removed '{}/consent.json.tmp', left by an interrupted write", false},
    {"StateIsADirectory", "consent.json", [](const fs::path& p) { fs::create_directories(p / "x"); },
     "'{}/consent.json' cannot be read (is a directory, not a file); moved it to '{}/consent.json.corrupt-", true},
    {"StateIsAFifo", "consent.json", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); },
     "'{}/consent.json' cannot be read (not a regular file); moved it to", true},
    {"StateIsALinkOut", "consent.json", [](const fs::path& p) { fs::create_symlink("/etc/hostname", p); },
     "'{}/consent.json' cannot be read (a link out of its folder); moved it to", true},
    {"StateNestsTooDeep", "consent.json",
     [](const fs::path& p) {
         // The prefix takes 5 bytes and the object is level 1, so 63 brackets reach level 64 at
         // offset 67; the next bracket, at offset 68 counted from zero, is the first one too deep.
         std::ofstream(p) << "{\"a\":" << std::string(100000, '[') << std::string(100000, ']') << "}";
     },
     "'{}/consent.json' is not a JSON object (nested deeper than 64 levels at byte 68); moved it to", true},
    {"StateIsNoObject", "consent.json", [](const fs::path& p) { std::ofstream(p) << "[1]"; },
     "'{}/consent.json' is not a JSON object; moved it to", true},
};

// The search restarts at the beginning after each replacement, so dir must not contain "{}" itself
// or the loop would not end.
std::string fill(std::string text, const std::string& dir) {
    for (size_t at; (at = text.find("{}")) != std::string::npos;) text.replace(at, 2, dir);
    return text;
}

class StateFileInTheWay : public ::testing::TestWithParam<InTheWay> {};

TEST_P(StateFileInTheWay, IsRepairedOnceAndSavingWorks) {
    testing_support::TempDir dir;
    const fs::path file = dir.path() / "consent.json";
    GetParam().make(dir.path() / GetParam().entry);
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        // A fresh console for each launch keeps the first launch's line out of the second's count.
        engine::Console console;
        console.setEcho(false);
        snipwell::StateFile state(file, console);
        const nlohmann::json read = state.read();
        const nlohmann::json saved{{"status", "Obtained"}};
        EXPECT_EQ(read, launch == 0 ? nlohmann::json::object() : saved);
        EXPECT_TRUE(state.write(saved));
        const std::string expected = fill(GetParam().line, dir.path().string());
        // An assertion rather than an expectation, because the checks below index the first line.
        ASSERT_EQ(console.lines().size(), launch == 0 ? 1u : 0u);
        if (launch == 0) {
            // rfind with position 0 looks only at the start, which makes this a prefix test.
            EXPECT_EQ(console.lines()[0].text.rfind(expected, 0), 0u) << console.lines()[0].text;
            EXPECT_EQ(console.lines()[0].level == engine::LogLevel::Error, GetParam().isError);
        }
    }
    // For the fifo and link rows this shows that the entry was replaced, not written through.
    EXPECT_TRUE(fs::is_regular_file(file));
}

INSTANTIATE_TEST_SUITE_P(Entries, StateFileInTheWay, ::testing::ValuesIn(inTheWay),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
