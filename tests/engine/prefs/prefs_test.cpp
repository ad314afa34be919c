/*
 * Exercises a store in ordinary use: each set or delete is saved at once, and a second store on
 * the same path must read back the same types and values. The file is the only link between the
 * two stores, so a reload proves what was written. Other tests pin the JSON layout, the getters'
 * fallbacks, the backup of the previous file, the refusal of values that can't be stored and the
 * clearing of leftovers on open. The random float test skips the disk and passes values straight
 * from Prefs::serialize to Prefs::parse.
 */
#include "engine/prefs/prefs.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

#include "tests/engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::QuietConsole;
using test::TempDir;

class PrefsTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path file = dir / "prefs.json";
    QuietConsole console;
};

// Picks the setter that matches the type held in the variant. Whatever is neither integer nor
// float is taken as text, so std::get would throw if the variant gained a fourth type.
bool setValue(Prefs& prefs, const std::string& key, const Prefs::Value& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) return prefs.setInt(key, *i);
    if (const auto* f = std::get_if<float>(&value)) return prefs.setFloat(key, *f);
    return prefs.setString(key, std::get<std::string>(value));
}

TEST_F(PrefsTest, EveryValueReloadsWithItsTypeAndExactValue) {
    using namespace std::string_literals;
    // Chosen for the edges of each type: 2.0f must not come back as an integer, and the smallest
    // denormal and FLT_MAX must not be rounded away. The s suffix keeps the text after the
    // embedded NUL, giving 10 characters where a plain literal would stop after 3.
    const std::map<std::string, Prefs::Value> stored = {
        {"zero", 0},
        {"negative", -1},
        {"intMin", std::numeric_limits<int32_t>::min()},
        {"intMax", std::numeric_limits<int32_t>::max()},
        {"floatWhole", 2.0f},
        {"floatNegativeZero", -0.0f},
        {"floatTenth", 0.1f},
        {"floatMax", FLT_MAX},
        {"floatLowest", -FLT_MAX},
        {"floatSmallest", std::numeric_limits<float>::denorm_min()},
        {"floatHuge", 1e10f},
        {"textEmpty", ""s},
        {"textEscapes", "quote \" backslash \\ newline \n tab \t"s},
        {"textNul", "nul\0inside"s},
        {"textUnicode", "coupe \u2702 \u65e5\u672c"s},
        {"", "empty key"s},
    };
    {
        Prefs prefs(file, console);
        for (const auto& [key, value] : stored) EXPECT_TRUE(setValue(prefs, key, value)) << key;
    }
    Prefs reloaded(file, console);
    EXPECT_EQ(reloaded.values(), stored);
    // The map comparison above can't see this, since -0.0f equals 0.0f. The fallback 1.0f is
    // positive, so a lost key fails here too.
    EXPECT_TRUE(std::signbit(reloaded.getFloat("floatNegativeZero", 1.0f)));
    EXPECT_EQ(test::errorLines(console), std::vector<std::string>{});
}

TEST_F(PrefsTest, FileIsReadableJsonWithFloatsTagged) {
    Prefs prefs(file, console);
    ASSERT_TRUE(prefs.setInt("levelNumber", 3));
    ASSERT_TRUE(prefs.setFloat("volume", 2.0f));
    ASSERT_TRUE(prefs.setString("playerName", "Ann"));
    // Keys come out in sorted order, not in the order they were set: playerName was set last but
    // stands before volume. The tag keeps 2.0 a float on reload.
    EXPECT_EQ(test::readText(file),
              "{\n"
              "  \"levelNumber\": 3,\n"
              "  \"playerName\": \"Ann\",\n"
              "  \"volume\": {\"float\": 2.0}\n"
              "}\n");
}

TEST_F(PrefsTest, HandEditedWholeNumberInAFloatTagIsAFloat) {
    test::writeText(file, R"({"volume": {"float": 2}, "level": 2})");
    Prefs prefs(file, console);
    EXPECT_EQ(prefs.getFloat("volume", -1.0f), 2.0f);
    // Getters don't convert between types: a float read as an integer gives the fallback, and so
    // does an integer read as a float two lines below.
    EXPECT_EQ(prefs.getInt("volume", -1), -1);
    EXPECT_EQ(prefs.getInt("level", -1), 2);
    EXPECT_EQ(prefs.getFloat("level", -1.0f), -1.0f);
    EXPECT_EQ(test::errorLines(console), std::vector<std::string>{});
}

TEST_F(PrefsTest, GettersReturnTheFallbackForAbsentKeysAndOtherTypes) {
    Prefs prefs(file, console);
    ASSERT_TRUE(prefs.setInt("int", 5));
    ASSERT_TRUE(prefs.setFloat("float", 5.0f));
    ASSERT_TRUE(prefs.setString("text", "5"));
    struct Case {
        const char* key;
        int32_t asInt;
        float asFloat;
        std::string asText;
        bool present;
    };
    // Three keys hold 5 as an integer, a float and text. In each row only the getter of the stored
    // type returns it, the others give their fallback, while hasKey ignores the type.
    const Case cases[] = {
        {"absent", -7, -7.5f, "fallback", false},
        {"int", 5, -7.5f, "fallback", true},
        {"float", -7, 5.0f, "fallback", true},
        {"text", -7, -7.5f, "5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(prefs.getInt(c.key, -7), c.asInt);
        EXPECT_EQ(prefs.getFloat(c.key, -7.5f), c.asFloat);
        EXPECT_EQ(prefs.getString(c.key, "fallback"), c.asText);
        EXPECT_EQ(prefs.hasKey(c.key), c.present);
    }
    EXPECT_EQ(prefs.getInt("absent"), 0);
    EXPECT_EQ(prefs.getFloat("absent"), 0.0f);
    EXPECT_EQ(prefs.getString("absent"), "");
}

TEST_F(PrefsTest, OverwritesTypeChangesAndDeletesReachTheDisk) {
    {
        Prefs prefs(file, console);
        ASSERT_TRUE(prefs.setInt("a", 1));
        ASSERT_TRUE(prefs.setString("a", "now text"));
        ASSERT_TRUE(prefs.setInt("b", 2));
        ASSERT_TRUE(prefs.deleteKey("b"));
        // Deleting a key that doesn't exist counts as success here, where no earlier change is
        // waiting to be saved.
        ASSERT_TRUE(prefs.deleteKey("never set"));
    }
    Prefs reloaded(file, console);
    EXPECT_EQ(reloaded.values(), (std::map<std::string, Prefs::Value>{{"a", std::string("now text")}}));
}

TEST_F(PrefsTest, BackupHoldsTheFileAsItWasBeforeTheLastWrite) {
    Prefs prefs(file, console);
    ASSERT_TRUE(prefs.setInt("a", 1));
    // The first save has no earlier file to keep, so no backup appears yet.
    EXPECT_EQ(test::filesIn(dir.path()), (std::vector<std::string>{"prefs.json"}));
    const std::string first = test::readText(file);
    ASSERT_TRUE(prefs.setInt("a", 2));
    // Compared byte for byte: the backup is the previous file itself, one save behind the main
    // file, which now holds 2.
    EXPECT_EQ(test::readText(dir / "prefs.json.bak"), first);
    EXPECT_EQ(Prefs::parse(test::readText(file)).values.at("a"), Prefs::Value(2));
    EXPECT_EQ(test::filesIn(dir.path()), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
}

TEST_F(PrefsTest, RefusesValuesTheFileCannotHold) {
    Prefs prefs(file, console);
    ASSERT_TRUE(prefs.setFloat("volume", 0.5f));
    const std::string before = test::readText(file);
    struct Case {
        const char* name;
        std::function<bool()> set;
        const char* reason;
    };
    // Each setter would change "volume" or add a key if it were accepted, so the unchanged map and
    // file below show that it was refused.
    const Case cases[] = {
        {"nan", [&] { return prefs.setFloat("volume", std::numeric_limits<float>::quiet_NaN()); }, "not finite"},
        {"infinity", [&] { return prefs.setFloat("volume", std::numeric_limits<float>::infinity()); }, "not finite"},
        {"text not UTF-8", [&] { return prefs.setString("volume", "caf\xe9"); }, "text is not UTF-8"},
        {"key not UTF-8", [&] { return prefs.setInt("vol\xffume", 1); }, "key is not UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, an error line from an earlier case could satisfy the check for the next
        // one.
        console.clear();
        EXPECT_FALSE(c.set());
        // The quoted key is cut after vol, the part that "volume" and the key with the stray byte
        // have in common.
        EXPECT_TRUE(test::hasError(console, {"cannot set \"vol", file.string(), c.reason}))
            << test::transcript(console);
        // A refused value doesn't enter memory either, unlike a valid one that merely fails to
        // reach the disk.
        EXPECT_EQ(prefs.values(), (std::map<std::string, Prefs::Value>{{"volume", 0.5f}}));
        EXPECT_EQ(test::readText(file), before);
    }
}

// The file holds shortest digits and the reader narrows a double; every float must survive that.
TEST(PrefsFloatText, RandomFloatsReadBackBitExact) {
    // A fixed seed makes each run test the same 100 batches of 1000 floats, so a failure can be
    // repeated.
    std::mt19937 random(7);
    for (int batch = 0; batch < 100; ++batch) {
        std::map<std::string, Prefs::Value> values;
        while (values.size() < 1000) {
            // Random bits cover every exponent and both signs, denormals included, which a range
            // of random numbers would hardly reach. About one pattern in 256 is an infinity or
            // NaN; it is dropped below and the loop draws again.
            const float f = std::bit_cast<float>(static_cast<uint32_t>(random()));
            if (std::isfinite(f)) values.emplace(std::to_string(values.size()), f);
        }
        const Prefs::Parsed parsed = Prefs::parse(Prefs::serialize(values));
        ASSERT_EQ(parsed.error, "");
        ASSERT_EQ(parsed.values.size(), values.size());
        // Compares bit patterns, because == would accept 0.0 in place of -0.0.
        for (const auto& [key, value] : values)
            ASSERT_EQ(std::bit_cast<uint32_t>(std::get<float>(parsed.values.at(key))),
                      std::bit_cast<uint32_t>(std::get<float>(value)))
                << std::get<float>(value);
    }
}

TEST_F(PrefsTest, CreatesAMissingDataFolder) {
    // Neither data nor saves exists, so two levels of folders have to be created.
    const fs::path nested = dir / "data/saves/prefs.json";
    {
        Prefs prefs(nested, console);
        EXPECT_TRUE(prefs.setInt("levelNumber", 4));
    }
    EXPECT_EQ(Prefs(nested, console).getInt("levelNumber"), 4);
    EXPECT_EQ(test::errorLines(console), std::vector<std::string>{});
}

TEST_F(PrefsTest, LeftoversOfAnInterruptedWriteAreRemovedAndIgnored) {
    test::writeText(file, R"({"a": 1})");
    // The unfinished staging file holds a newer value, 2, yet the store must keep to the 1 in the
    // main file.
    test::writeText(dir / "prefs.json.tmp", R"({"a": 2)");
    test::writeText(dir / "prefs.json.bak.tmp", "half a backup");
    Prefs prefs(file, console);
    EXPECT_EQ(prefs.getInt("a"), 1);
    EXPECT_EQ(test::errorLines(console), std::vector<std::string>{});
    // Both staging files are gone, and opening the store didn't create a backup by itself.
    EXPECT_EQ(test::filesIn(dir.path()), (std::vector<std::string>{"prefs.json"}));
}

}  // namespace
}  // namespace engine
