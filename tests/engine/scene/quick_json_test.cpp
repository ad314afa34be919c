// The fast scene JSON reader must build exactly what the full parser builds, and hand everything
// else back to it.

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/quick_json.h"

namespace {

using nlohmann::json;

// Equal values of equal types all the way down (json's == calls 1 and 1.0 equal).
void expectSame(const json& a, const json& b, const std::string& at = "$") {
    // The type check tells signed, unsigned and floating numbers apart. A failed ASSERT leaves
    // only this call, so the callers go on to compare the other members.
    ASSERT_EQ(a.type(), b.type()) << at;
    if (a.is_object()) {
        ASSERT_EQ(a.size(), b.size()) << at;
        // Both objects keep their keys sorted, so one step in each reaches the same key whatever
        // the order in the text. The equal sizes checked above keep jt from running past its end.
        for (auto it = a.begin(), jt = b.begin(); it != a.end(); ++it, ++jt) {
            ASSERT_EQ(it.key(), jt.key()) << at;
            expectSame(it.value(), jt.value(), at + "." + it.key());
        }
    } else if (a.is_array()) {
        ASSERT_EQ(a.size(), b.size()) << at;
        for (size_t i = 0; i < a.size(); ++i) expectSame(a[i], b[i], at + "[" + std::to_string(i) + "]");
    } else {
        // Comparing the printed text also tells -0.0 from 0.0, which == would call equal.
        EXPECT_EQ(a.dump(), b.dump()) << at;
    }
}

enum Outcome { Quick, Full, Fault };  // read fast; left to the full parser; refused by both
struct Case {
    const char* text;
    Outcome outcome;
};

TEST(QuickJson, BuildsWhatTheFullParserBuildsOrStepsAside) {
    // The second row holds the limits of 64-bit numbers, and the two after it go one past them.
    // The repeated key "z" must end as the string, not the number. 1e-400 is too small for a
    // double and still reads, while 1e400 is too large and is refused.
    const Case cases[] = {
        {R"({"a": 1, "b": -1, "c": 1.5, "e": 0, "f": 1e3, "g": -2.5E-2, "h": 0.1, "i": 1E+2})", Quick},
        {R"([18446744073709551615, -9223372036854775808, 9223372036854775807, 9223372036854775808])", Quick},
        {"[18446744073709551616]", Full},  // beyond 64 bits: a double to the full parser
        {"[-9223372036854775809]", Full},
        {"[-0]", Full},  // a signed integer to the full parser
        {R"({"n": -0, "s": "-0"})", Full},
        {"[-0.0, 0.0, -0.5, -0e1]", Quick},
        {R"({"z": 1, "a": [true, false, null], "m": {}, "n": [], "z": "last wins"})", Quick},
        {" \t\r\n{ \"k\" : [ 1 , { \"x\" : [ ] } ] } \n", Quick},
        {R"(["esc \" \\ \/ \b \f \n \r \t", ""])", Quick},
        {R"(["caf\u00e9", "\ud834\udd1e", "\u0000"])", Quick},
        {"\xEF\xBB\xBF{}", Full},
        {R"(["café ✂ 𝄞 ok"])", Quick},
        {"\"top-level string\"", Quick},
        {"42", Quick},
        {"1e-400", Quick},
        // Faults, each also refused by the full parser.
        {"", Fault},
        {"{", Fault},
        {R"({"a": 1,})", Fault},
        {R"([1, 2,])", Fault},
        {R"({"a" 1})", Fault},
        {R"({a: 1})", Fault},
        {"[01]", Fault},
        {"[1.]", Fault},
        {"[.5]", Fault},
        {"[-]", Fault},
        {"[1e]", Fault},
        {"[+1]", Fault},
        {"[1e400]", Fault},
        {"[tru]", Fault},
        {"[nulls]", Fault},
        {"{} {}", Fault},
        {"[\"tab\tinside\"]", Fault},
        {"[\"\\x\"]", Fault},
        {"[\"unterminated]", Fault},
        {"[\"\xC0\xAF\"]", Fault},          // overlong
        {"[\"\xED\xA0\x80\"]", Fault},      // a surrogate
        {"[\"\xF4\x90\x80\x80\"]", Fault},  // past U+10FFFF
        {"[\"\xE2\x9C\"]", Fault},          // cut short
        {"// comment\n{}", Fault},
        {R"(["\ud800"])", Fault},  // a lone surrogate
        {R"(["\udc00\ud800"])", Fault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        json quick;
        const bool read = engine::quickParseJson(c.text, 256, quick);
        // The quick reader answers false for both Full and Fault. Only the full parser's verdict
        // below tells them apart.
        EXPECT_EQ(read, c.outcome == Quick);
        if (c.outcome == Fault)
            EXPECT_FALSE(json::accept(c.text));
        else if (read)
            expectSame(quick, json::parse(c.text));
        else
            EXPECT_TRUE(json::accept(c.text));
    }
}

TEST(QuickJson, DepthLimitCountsEveryArrayAndObject) {
    const auto nested = [](size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    json out;
    EXPECT_TRUE(engine::quickParseJson(nested(4), 4, out));
    EXPECT_FALSE(engine::quickParseJson(nested(5), 4, out));
    // Two objects, the array and the empty object in it make four levels, so a limit of 3 refuses
    // this text and a limit of 4 takes it.
    EXPECT_FALSE(engine::quickParseJson(R"({"a": {"b": [{}]}})", 3, out));
    EXPECT_TRUE(engine::quickParseJson(R"({"a": {"b": [{}]}})", 4, out));
}

TEST(QuickJson, EveryGameSceneFileReadsAsTheFullParserReadsIt) {
    // Counted so that the test cannot pass on an empty folder, having compared nothing.
    size_t files = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(SNIPWELL_ASSETS_DIR) / "scenes")) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        // Binary mode hands both parsers the bytes just as they are on disk.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        json quick;
        // A valid file that the quick reader leaves to the full parser fails here too: the game's
        // scenes must all take the fast path.
        ASSERT_TRUE(engine::quickParseJson(text.str(), 256, quick));
        expectSame(quick, json::parse(text.str()));
        ++files;
    }
    EXPECT_GT(files, 10u);
}

}  // namespace
