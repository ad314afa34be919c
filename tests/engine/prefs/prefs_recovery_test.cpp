/*
 * Damaged or missing prefs.json files, and damaged backups, are laid out in a scratch folder, then
 * a Prefs store is opened on them to see what it recovers. Loading happens in the constructor, so
 * each test writes its files before making the store. The checks then cover the values, the
 * console errors and the files moved aside. Most tests end by opening a second store on the same
 * paths, which shows that the repair reached the disk. Tables of cases drive the parameterised
 * fixtures, which all share one base fixture for paths and helpers.
 */
#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::QuietConsole;
using test::TempDir;
using Values = std::map<std::string, Prefs::Value>;

class PrefsRecovery : public ::testing::Test {
protected:
    // The two prefixes do not overlap: a name such as prefs.json.bak.corrupt-x does not start with
    // prefs.json.corrupt-, so main files and backups are counted apart.
    std::vector<std::string> asideMain() const { return test::filesStartingWith(dir.path(), "prefs.json.corrupt-"); }
    std::vector<std::string> asideBackup() const {
        return test::filesStartingWith(dir.path(), "prefs.json.bak.corrupt-");
    }
    /// A fresh store on the same files must load without a word of complaint.
    void expectCleanReload(const Values& expected) {
        // A separate console keeps errors already logged by the store under test out of this
        // check. That store is still open in the callers, so the values must be on disk already
        // and not wait for its destructor. Only error lines count here; lines of other levels do
        // not fail it.
        QuietConsole fresh;
        EXPECT_EQ(Prefs(file, fresh).values(), expected);
        EXPECT_EQ(test::errorLines(fresh), std::vector<std::string>{});
    }

    // Must stay declared before file and backup: members are initialised in declaration order and
    // both paths are built from it.
    TempDir dir;
    fs::path file = dir / "prefs.json";
    fs::path backup = dir / "prefs.json.bak";
    QuietConsole console;
    // A float is stored as an object with a "float" member; a plain 0.5 would be refused as not an
    // integer. Keep this text and backupValues in step, since tests write the one and expect the
    // other.
    const std::string backupText = "{\n  \"a\": 7,\n  \"volume\": {\"float\": 0.5}\n}\n";
    const Values backupValues = {{"a", 7}, {"volume", 0.5f}};
};

struct CorruptCase {
    const char* name;
    // A std::string and not a C string, because one case holds a NUL byte that would otherwise end
    // the text early.
    std::string content;
    const char* reason;
};

// The first five contents do not parse, and their reasons stop before the parser's own detail. The
// last four are valid JSON with the wrong top-level type, so the reason names the type found. The
// binary case passes its length of 4 because its first byte is NUL.
const CorruptCase corruptCases[] = {
    {"Empty", "", "is corrupt (malformed JSON: "},
    {"Truncated", R"({"a": 1,)", "is corrupt (malformed JSON: "},
    {"TrailingGarbage", R"({"a": 1} x)", "is corrupt (malformed JSON: "},
    {"Binary", std::string("\0\x01\xff{", 4), "is corrupt (malformed JSON: "},
    {"TextNotUtf8", "{\"a\": \"caf\xe9\"}", "is corrupt (malformed JSON: "},
    {"Array", "[1, 2]", "is corrupt (not a JSON object (it is array))"},
    {"Number", "42", "is corrupt (not a JSON object (it is number))"},
    {"Text", R"("prefs")", "is corrupt (not a JSON object (it is string))"},
    {"Null", "null", "is corrupt (not a JSON object (it is null))"},
};

class CorruptMainFile : public PrefsRecovery, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptMainFile, IsMovedAsideAndTheBackupIsUsed) {
    test::writeText(backup, backupText);
    test::writeText(file, GetParam().content);
    Prefs prefs(file, console);
    EXPECT_EQ(prefs.values(), backupValues);
    // An assertion that stops the test, as the lines below index the first entry.
    ASSERT_EQ(asideMain().size(), 1u);
    EXPECT_EQ(test::readText(dir / asideMain()[0]), GetParam().content);
    EXPECT_TRUE(test::hasError(console, {"prefs: '" + file.string() + "' " + GetParam().reason,
                                         "moved it to '" + (dir / asideMain()[0]).string() + "'"}))
        << test::transcript(console);
    EXPECT_TRUE(console.has("prefs: using the backup '" + backup.string() + "' for '" + file.string() + "'"));
    // Recovery reads the backup but must leave its bytes as they were.
    EXPECT_EQ(test::readText(backup), backupText);
    expectCleanReload(backupValues);
}

TEST_P(CorruptMainFile, WithoutABackupTheStoreStartsEmpty) {
    test::writeText(file, GetParam().content);
    Prefs prefs(file, console);
    EXPECT_EQ(prefs.values(), Values{});
    EXPECT_EQ(asideMain().size(), 1u);
    EXPECT_TRUE(test::hasError(console, {"prefs: '" + file.string() + "' " + GetParam().reason}))
        << test::transcript(console);
    // Both parts have to be in the same error line, since hasError does not combine matches from
    // different lines.
    EXPECT_TRUE(test::hasError(console, {"no usable backup", "starts with no values"}));
    // The first save after an empty start has to produce a main file that loads without errors,
    // holding just this key.
    ASSERT_TRUE(prefs.setInt("b", 1));
    expectCleanReload({{"b", 1}});
}

// gtest makes test names from these case names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Contents, CorruptMainFile, ::testing::ValuesIn(corruptCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct UnusableMainCase {
    const char* name;
    bool present;  // false: there is no main file; true: it is a folder, which no one can read
    const char* reason;
    // Expected number of entries moved aside: 0 for a missing file, 1 for a folder, which is moved
    // as a whole.
    size_t movedAside;
};

class UnusableMainFile : public PrefsRecovery, public ::testing::WithParamInterface<UnusableMainCase> {};

TEST_P(UnusableMainFile, WithABackupUsesTheBackup) {
    if (GetParam().present) fs::create_directory(file);
    test::writeText(backup, backupText);
    Prefs prefs(file, console);
    EXPECT_EQ(prefs.values(), backupValues);
    const auto aside = asideMain();
    ASSERT_EQ(aside.size(), GetParam().movedAside);
    const std::string reason = "prefs: '" + file.string() + "' " + GetParam().reason;
    // The first entry may be read only if something was moved, so the missing-file case has no new
    // name to look for.
    const std::string moved = aside.empty() ? "" : "moved it to '" + (dir / aside[0]).string() + "'";
    EXPECT_TRUE(test::hasError(console, {reason, moved})) << test::transcript(console);
    expectCleanReload(backupValues);
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableMainFile,
                         ::testing::Values(UnusableMainCase{"Missing", false, "is missing but its backup exists", 0},
                                           UnusableMainCase{"Unreadable", true, "cannot be read (", 1}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// With neither file usable, each is moved aside under its own name and the store still opens,
// empty and able to save.
TEST_F(PrefsRecovery, CorruptBackupIsMovedAsideToo) {
    test::writeText(file, "[");
    test::writeText(backup, "{");
    Prefs prefs(file, console);
    EXPECT_EQ(prefs.values(), Values{});
    EXPECT_TRUE(test::hasError(console, {"prefs: the backup '" + backup.string() + "' is corrupt (malformed JSON"}))
        << test::transcript(console);
    EXPECT_EQ(asideMain().size(), 1u);
    EXPECT_EQ(asideBackup().size(), 1u);
    ASSERT_TRUE(prefs.setInt("b", 1));
    expectCleanReload({{"b", 1}});
}

TEST_F(PrefsRecovery, RepeatedCorruptionNeverOverwritesAFileMovedAside) {
    // Each turn puts a new broken file under the same name and opens a store on it. If a name for
    // the moved file were used twice, an earlier text would be lost and fewer than three would
    // remain.
    for (int i = 0; i < 3; ++i) {
        test::writeText(file, "broken " + std::to_string(i));
        Prefs prefs(file, console);
    }
    std::vector<std::string> kept;
    for (const std::string& name : asideMain()) kept.push_back(test::readText(dir / name));
    // Sorted by content, so the check does not depend on how the names of the moved files are
    // ordered.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"broken 0", "broken 1", "broken 2"}));
}

struct BadEntryCase {
    const char* name;
    const char* json;
    const char* reason;
};

// The limits are just crossed: -2147483649 is one below the smallest 32-bit integer, and 3.5e38 is
// above the largest float, about 3.4e38. A plain 2.0 is refused although it is whole, because the
// spelling decides the type.
const BadEntryCase badEntryCases[] = {
    {"Boolean", "true", "boolean is not a stored type"},
    {"Null", "null", "null is not a stored type"},
    {"Array", "[1]", "array is not a stored type"},
    {"PlainFraction", "0.5", "the number 0.5 is not an integer"},
    {"PlainWholeFloat", "2.0", "the number 2.0 is not an integer"},
    {"IntegerTooLarge", "3000000000", "the integer 3000000000 is out of the 32-bit range"},
    {"IntegerTooSmall", "-2147483649", "the integer -2147483649 is out of the 32-bit range"},
    {"FloatTagHoldsText", R"({"float": "0.5"})", "\"float\" holds string, not a number"},
    {"FloatOutOfRange", R"({"float": 3.5e38})", "the float 3.5e+38 is out of range"},
    {"MisspelledTag", R"({"flaot": 1})", "an object other than {\"float\": n}"},
    {"TagWithExtraMember", R"({"float": 1, "x": 2})", "an object other than {\"float\": n}"},
};

class BadEntry : public PrefsRecovery, public ::testing::WithParamInterface<BadEntryCase> {
protected:
    // For the Boolean case this gives {"good": 1, "text": "t", "bad": true}: valid JSON in which a
    // single entry is at fault.
    std::string mainText() const { return std::string(R"({"good": 1, "text": "t", "bad": )") + GetParam().json + "}"; }
};

TEST_P(BadEntry, TakesTheBackupValueAndKeepsTheOtherKeys) {
    // The backup has good as 0 and the main file has it as 1. Expecting 1 proves that only the bad
    // key is taken from the backup, not the whole file.
    test::writeText(backup, R"({"bad": 7, "good": 0})");
    test::writeText(file, mainText());
    Prefs prefs(file, console);
    const Values expected = {{"good", 1}, {"text", std::string("t")}, {"bad", 7}};
    EXPECT_EQ(prefs.values(), expected);
    EXPECT_TRUE(test::hasError(console, {"prefs: '" + file.string() + "' key \"bad\": " + GetParam().reason,
                                         "; using the value from the backup"}))
        << test::transcript(console);
    ASSERT_EQ(asideMain().size(), 1u);
    // The file moved aside holds the full original text, including the refused value, which the
    // reload below shows is gone from the main file.
    EXPECT_EQ(test::readText(dir / asideMain()[0]), mainText());
    expectCleanReload(expected);
}

TEST_P(BadEntry, IsSkippedWithoutABackup) {
    test::writeText(file, mainText());
    Prefs prefs(file, console);
    // With no backup to supply it, the bad key is absent altogether and gets no default value.
    const Values expected = {{"good", 1}, {"text", std::string("t")}};
    EXPECT_EQ(prefs.values(), expected);
    EXPECT_TRUE(
        test::hasError(console, {"prefs: '" + file.string() + "' key \"bad\": " + GetParam().reason, "; skipped"}))
        << test::transcript(console);
    expectCleanReload(expected);
}

INSTANTIATE_TEST_SUITE_P(Values, BadEntry, ::testing::ValuesIn(badEntryCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace engine
