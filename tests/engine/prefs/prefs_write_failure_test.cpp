/*
 * Makes the disk refuse writes and checks that a setter returns false, logs the reason and keeps
 * the new value in memory while the saved files stay as they were. The table-driven test runs its
 * store in a forked child, because giving up root or capping the file size would otherwise stay in
 * force for the tests that follow. The child reports back as text, and the parent then compares
 * the files with copies read beforehand. The last two tests need no child: they block the path
 * with a file or a folder.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "engine/prefs/prefs.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::QuietConsole;
using test::TempDir;

/// One way for the disk to refuse a write. `prepare` runs in the test, `inChild` in the process
/// that then opens the store and writes.
struct FailingDisk {
    const char* name;
    std::function<void(const fs::path& folder)> prepare;
    std::function<void()> inChild;
    const char* reason;
};

// The group goes first, since after setuid the process no longer has the right to change it. An
// abort here ends the child, which runInChild reports as a failure.
void becomeUnprivileged() {
    // Root writes anywhere; an ordinary user sees the folder's permissions.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::abort();
}

const FailingDisk failingDisks[] = {
    {"FolderNotWritable", [](const fs::path& folder) { fs::permissions(folder, fs::perms(0555)); }, becomeUnprivileged,
     "cannot create"},
    {"DiskFull", [](const fs::path&) {},
     [] {
         // Past the size limit a write fails with EFBIG instead of raising SIGXFSZ: as good as a full disk.
         std::signal(SIGXFSZ, SIG_IGN);
         // Soft and hard limit are both 1000 bytes. The existing main file, 17 bytes long, fits
         // well below that, but the 5000-character name doesn't.
         const rlimit limit{1000, 1000};
         ::setrlimit(RLIMIT_FSIZE, &limit);
     },
     "cannot write"},
};

class PrefsWriteFailure : public ::testing::TestWithParam<FailingDisk> {};

TEST_P(PrefsWriteFailure, SetReturnsFalseLogsAndLeavesTheFilesAlone) {
    TempDir root;
    fs::permissions(root.path(), fs::perms(0755));  // reachable by the unprivileged child
    const fs::path folder = root / "data";
    const fs::path file = folder / "prefs.json";
    {
        QuietConsole console;
        Prefs prefs(file, console);
        ASSERT_TRUE(prefs.setInt("level", 1));
        // The second save creates the backup, so there are two files whose contents must survive.
        ASSERT_TRUE(prefs.setInt("level", 2));
    }
    const std::string mainBefore = test::readText(file);
    const std::string backupBefore = test::readText(folder / "prefs.json.bak");
    GetParam().prepare(folder);

    // Checks return text because a gtest failure recorded in the child would be lost with it. The
    // child leaves through _exit, so its copy of root doesn't delete the folder.
    const std::string failure = test::runInChild([&]() -> std::string {
        GetParam().inChild();
        QuietConsole console;
        Prefs prefs(file, console);
        const std::string name(5000, 'n');  // longer than the size limit of DiskFull
        if (prefs.setString("name", name)) return "the setter reported success";
        if (!test::hasError(console,
                            {"prefs: cannot save '" + file.string() + "' after setting \"name\": ", GetParam().reason}))
            return "no matching error line in:\n" + test::transcript(console);
        // The new name must be readable although it wasn't saved, and the level loaded from disk
        // must still be 2.
        if (prefs.getString("name") != name || prefs.getInt("level") != 2) return "the values in memory changed";
        return "";
    });
    EXPECT_EQ(failure, "");

    fs::permissions(folder, fs::perms(0755));
    EXPECT_EQ(test::readText(file), mainBefore);
    EXPECT_EQ(test::readText(folder / "prefs.json.bak"), backupBefore);
    // A failed save must not leave a half-written staging file behind.
    EXPECT_FALSE(fs::is_regular_file(folder / "prefs.json.tmp"));
    EXPECT_FALSE(fs::is_regular_file(folder / "prefs.json.bak.tmp"));
}

INSTANTIATE_TEST_SUITE_P(Disks, PrefsWriteFailure, ::testing::ValuesIn(failingDisks),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(PrefsWriteFailureInMemory, AFolderThatCannotBeCreatedLeavesAWorkingStoreInMemory) {
    TempDir root;
    // A regular file stands where the folder should be, which stops even root from creating it.
    test::writeText(root / "file", "");
    const fs::path file = root / "file" / "prefs.json";
    QuietConsole console;
    Prefs prefs(file, console);
    EXPECT_TRUE(test::hasError(console, {"prefs: cannot create the folder '" + (root / "file").string() + "'"}))
        << test::transcript(console);
    EXPECT_FALSE(prefs.setInt("level", 3));
    EXPECT_TRUE(test::hasError(console, {"prefs: cannot save '" + file.string() + "' after setting \"level\""}));
    EXPECT_EQ(prefs.getInt("level"), 3);
}

TEST(PrefsWriteFailureInMemory, AValueThatFailedToSaveGoesOutWithTheNextWrite) {
    TempDir dir;
    const fs::path file = dir / "prefs.json";
    QuietConsole console;
    Prefs prefs(file, console);
    // Planted after the store has opened, because opening would move it aside. With content in it,
    // it can't simply be replaced by a staging file.
    fs::create_directories(dir / "prefs.json.tmp" / "x");
    EXPECT_FALSE(prefs.setInt("a", 1));
    // There is no such key, yet the result is false: the earlier change to "a" is still unsaved.
    EXPECT_FALSE(prefs.deleteKey("nothing"));
    fs::remove_all(dir / "prefs.json.tmp");
    // A save writes the whole map, so "a" reaches the disk together with "b".
    EXPECT_TRUE(prefs.setInt("b", 2));
    QuietConsole fresh;
    EXPECT_EQ(Prefs(file, fresh).values(), (std::map<std::string, Prefs::Value>{{"a", 1}, {"b", 2}}));
}

}  // namespace
}  // namespace engine
