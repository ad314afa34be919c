// What lies in the way of saving is repaired when the store opens, keeping the player's values:
// stray entries of any kind under the backup and staging names, a main file that is no readable
// file at all.

#include <gtest/gtest.h>

#include <functional>

#include "engine/base/read_file.h"
#include "engine/prefs/prefs.h"
#include "support/hostile_files.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::QuietConsole;
using test::TempDir;

struct StrayEntry {
    const char* name;
    const char* entry;  // the name taken, next to prefs.json
    std::function<void(const fs::path&)> make;
    // Each {} stands for the entry's full path and is replaced by fill() before comparing.
    const char* line;  // the start of the console line that reports the repair
    bool movedAside;   // else removed
};

// Entries with content, and anything under the backup name, are moved aside; their lines stop at
// ".corrupt-" because the rest of the new name is not fixed. An empty directory and a link hold
// nothing to keep, so they are removed. Following the link to /dev/zero would read without end, so
// the link itself has to be dealt with.
const StrayEntry strayEntries[] = {
    {"BackupIsADirectory", "prefs.json.bak", [](const fs::path& p) { fs::create_directories(p / "old"); },
     "prefs: the backup '{}' is a directory, not a file; moved it to '{}.corrupt-", true},
    {"BackupIsAFifo", "prefs.json.bak", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); },
     "prefs: the backup '{}' is a special file, not a file; moved it to '{}.corrupt-", true},
    {"StagingIsANonEmptyDirectory", "prefs.json.tmp", [](const fs::path& p) { fs::create_directories(p / "x"); },
     "prefs: '{}' is a directory in the way of saving; moved it to '{}.corrupt-", true},
    {"StagingIsAnEmptyDirectory", "prefs.json.tmp", [](const fs::path& p) { fs::create_directories(p); },
     "prefs: removed the empty directory '{}', which was in the way of saving", false},
    {"BackupStagingIsANonEmptyDirectory", "prefs.json.bak.tmp",
     [](const fs::path& p) { fs::create_directories(p / "x" / "y"); },
     "prefs: '{}' is a directory in the way of saving; moved it to '{}.corrupt-", true},
    {"StagingIsALinkToDevZero", "prefs.json.tmp", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
     "prefs: removed '{}', left by an interrupted write", false},
};

// Each search starts again from the front, so path must not itself contain {} or the loop would
// not end. With path P, "'{}' is here; moved it to '{}.corrupt-" becomes "'P' is here; moved it to
// 'P.corrupt-".
std::string fill(std::string text, const std::string& path) {
    for (size_t at; (at = text.find("{}")) != std::string::npos;) text.replace(at, 2, path);
    return text;
}

class PrefsStrayEntry : public ::testing::TestWithParam<StrayEntry> {};

TEST_P(PrefsStrayEntry, IsClearedOnOpenSoSavesWorkAndNothingIsLost) {
    TempDir dir;
    const fs::path file = dir / "prefs.json";
    {
        QuietConsole console;
        Prefs prefs(file, console);
        ASSERT_TRUE(prefs.setInt("levelNumber", 4));
        // The second save leaves a backup of the first, so the cases that use the backup name
        // replace a real file.
        ASSERT_TRUE(prefs.setInt("levelNumber", 5));
    }
    const fs::path stray = dir / GetParam().entry;
    // Frees the name for make(). In the staging cases there is normally nothing there, and
    // fs::remove accepts that without an error.
    fs::remove(stray);
    GetParam().make(stray);

    // Two launches: the first repairs, the second finds nothing to say.
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        QuietConsole console;
        Prefs prefs(file, console);
        EXPECT_EQ(prefs.getInt("levelNumber"), 5);
        // Saves 6 at the first launch and 7 at the second. Success here shows the way is clear for
        // the actual write, not only for loading.
        EXPECT_TRUE(prefs.setInt("unlockedLevels", 6 + launch)) << test::transcript(console);
        // The repair is reported, but below error level, because no value was lost.
        EXPECT_EQ(test::errorLines(console), std::vector<std::string>{});
        const std::string expected = fill(GetParam().line, stray.string());
        // rfind with position 0 matches only at the start of the line, so text after the expected
        // part is left open.
        const bool reported = std::any_of(console.lines().begin(), console.lines().end(),
                                          [&](const LogLine& l) { return l.text.rfind(expected, 0) == 0; });
        EXPECT_EQ(reported, launch == 0) << test::transcript(console);
    }
    QuietConsole console;
    const Prefs reopened(file, console);
    EXPECT_EQ(reopened.getInt("levelNumber"), 5);
    EXPECT_EQ(reopened.getInt("unlockedLevels"), 7);
    // The later saves must have put an ordinary backup file back where the stray entry stood.
    EXPECT_TRUE(fs::is_regular_file(dir / "prefs.json.bak"));
    // Whatever was found is kept aside, never deleted with its content.
    EXPECT_EQ(test::filesStartingWith(dir.path(), std::string(GetParam().entry) + ".corrupt-").size(),
              GetParam().movedAside ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Entries, PrefsStrayEntry, ::testing::ValuesIn(strayEntries),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(PrefsRepair, AMainFileThatIsNoReadableFileIsMovedAsideAndTheBackupUsed) {
    // The same size limit goes to the list of kinds and to the maker of each file, so that both
    // work from the limit for prefs files.
    for (const auto& kind : testing_support::hostileFiles(file_limits::kPrefs)) {
        SCOPED_TRACE(kind.name);
        TempDir dir;
        const fs::path file = dir / "prefs.json";
        {
            QuietConsole console;
            Prefs prefs(file, console);
            ASSERT_TRUE(prefs.setInt("levelNumber", 3));
            ASSERT_TRUE(prefs.setInt("levelNumber", 4));  // the backup now holds 3
        }
        // The good main file has to go first, so that the hostile one can take its name.
        fs::remove(file);
        testing_support::makeHostileFile(kind, file, file_limits::kPrefs);

        QuietConsole console;
        Prefs prefs(file, console);
        EXPECT_TRUE(
            test::hasError(console, {"prefs: '" + file.string() + "' cannot be read (" + kind.dataFolderReason + ")"}))
            << test::transcript(console);
        // The backup is one write behind: the last saved value, 4, went with the main file and the
        // store falls back to 3.
        EXPECT_EQ(prefs.getInt("levelNumber"), 3);
        EXPECT_TRUE(prefs.setInt("levelNumber", 5));
        QuietConsole again;
        EXPECT_EQ(Prefs(file, again).getInt("levelNumber"), 5);
        EXPECT_EQ(test::errorLines(again), std::vector<std::string>{});
    }
}

TEST(PrefsRepair, NestingAndNumbersBeyondRangeAreCorruptNotACrash) {
    // The first text nests 47000 arrays, enough to threaten the stack of a parser that recurses
    // without a limit. The second holds a number above the largest double, about 1.8e308. Both
    // must come back as an error with no values.
    for (const std::string& text :
         {"{\"a\": " + std::string(47000, '[') + std::string(47000, ']') + "}", std::string("{\"a\": 1e400}")}) {
        const Prefs::Parsed parsed = Prefs::parse(text);
        EXPECT_TRUE(parsed.values.empty());
        EXPECT_NE(parsed.error, "");
    }
    // Counting from one, the number starts at byte 7, after the six characters {"a": and the
    // space.
    EXPECT_EQ(Prefs::parse("{\"a\": 1e400}").error, "the number 1e400 is beyond the range of a double at byte 7");
}

}  // namespace
}  // namespace engine
