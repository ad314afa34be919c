// A data file opens only as a regular file in its folder: whatever else holds the name is refused
// at once, for reading and for appending, and nothing outside the folder is read or written.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "engine/prefs/data_file.h"
#include "support/hostile_files.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Each row puts something at the name under test. `make` gets that name as `file`, and `outside`,
// the path of an existing text file one level above the folder. `reason` is compared with the
// whole error text, so rewording a message in the data file code means changing the row too.
struct Entry {
    const char* name;
    std::function<void(const fs::path& file, const fs::path& outside)> make;
    const char* reason;  // "" when it opens
};

const Entry entries[] = {
    {"Missing", [](const fs::path&, const fs::path&) {}, "no such file"},
    {"Directory", [](const fs::path& f, const fs::path&) { fs::create_directories(f / "x"); },
     "is a directory, not a file"},
    {"Fifo", [](const fs::path& f, const fs::path&) { ::mkfifo(f.c_str(), 0600); }, "not a regular file"},
    {"LinkToDevZero", [](const fs::path& f, const fs::path&) { fs::create_symlink("/dev/zero", f); },
     "a link out of its folder"},
    {"LinkToAFileOutside", [](const fs::path& f, const fs::path& o) { fs::create_symlink(o, f); },
     "a link out of its folder"},
    {"RelativeLinkOutside",
     [](const fs::path& f, const fs::path& o) { fs::create_symlink(fs::path("..") / o.filename(), f); },
     "a link out of its folder"},
    {"DanglingLinkOutside",
     [](const fs::path& f, const fs::path& o) { fs::create_symlink(o.parent_path() / "nothing-here", f); },
     "a link out of its folder"},
    {"RegularFile", [](const fs::path& f, const fs::path&) { std::ofstream(f) << "kept"; }, ""},
};

class DataFileEntry : public ::testing::TestWithParam<Entry> {};

// Reading comes before appending because the append creates the file in the missing row, and a
// later read would then find it.
TEST_P(DataFileEntry, OpensOnlyARegularFileInItsFolder) {
    TempDir root;
    const fs::path folder = root.path() / "data";
    fs::create_directories(folder);
    const fs::path outside = root.path() / "outside.txt";
    test::writeText(outside, "outside");
    const fs::path file = folder / "state.json";
    GetParam().make(file, outside);
    const std::string reason = GetParam().reason;

    std::string error;
    const auto text = readDataFile(file, 1024, error);
    EXPECT_EQ(text.has_value(), reason.empty()) << error;
    // A row that should open compares `error` with itself, so the text is only checked for rows
    // that are refused.
    EXPECT_EQ(error, reason.empty() ? error : reason);

    // The read has just left its reason here. Without clearing it, an append that failed without
    // setting a message would still match below.
    error.clear();
    DataFile appended = DataFile::open(file, DataFile::Mode::Append, error);
    // Appending creates a missing file; everything else is as for reading.
    const bool opens = reason.empty() || reason == "no such file";
    ASSERT_EQ(appended.isOpen(), opens) << error;
    if (opens) {
        EXPECT_TRUE(appended.append("line\n", error)) << error;
    } else {
        EXPECT_EQ(error, reason);
    }
    EXPECT_EQ(test::readText(outside), "outside");
    // Opening the dangling link with creation allowed would make this file outside the folder, so
    // its absence shows that the append did not follow the link.
    EXPECT_FALSE(fs::exists(outside.parent_path() / "nothing-here"));
}

// The entry's name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Entries, DataFileEntry, ::testing::ValuesIn(entries),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// What counts is where a link leads, not that it is one: the relative target "real.json" resolves
// beside the link and stays in the folder.
TEST(DataFile, ALinkToAFileBesideItIsFollowed) {
    TempDir folder;
    test::writeText(folder / "real.json", "{}");
    fs::create_symlink("real.json", folder / "state.json");
    std::string error;
    EXPECT_EQ(readDataFile(folder / "state.json", 1024, error), std::optional<std::string>("{}")) << error;
}

TEST(DataFile, ReadsAreCappedAndAppendsKnowTheirLastLine) {
    TempDir folder;
    const fs::path file = folder / "log.jsonl";
    std::string error;
    DataFile log = DataFile::open(file, DataFile::Mode::Append, error);
    ASSERT_TRUE(log.isOpen()) << error;
    EXPECT_FALSE(log.endsMidLine());
    // "one\n" is 4 bytes and "tw" is 2, so the size is 6 and the last byte is not a newline. The
    // cap is inclusive: 5 refuses the whole file instead of returning a part of it, and 6 returns
    // everything.
    ASSERT_TRUE(log.append("one\ntw", error));
    EXPECT_TRUE(log.endsMidLine());
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(readDataFile(file, 5, error), std::nullopt);
    EXPECT_EQ(error, "larger than 5 bytes");
    EXPECT_EQ(readDataFile(file, 6, error), std::optional<std::string>("one\ntw"));
    // After the cut, the same open object appends from the start of the file, and its end-of-line
    // state follows the new last byte.
    ASSERT_TRUE(log.truncate(error));
    ASSERT_TRUE(log.append("three\n", error));
    EXPECT_EQ(test::readText(file), "three\n");
    EXPECT_FALSE(log.endsMidLine());
}

}  // namespace
}  // namespace engine
