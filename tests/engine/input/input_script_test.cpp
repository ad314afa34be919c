// Reading input scripts: what a good file gives, and the one line a broken one reports.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/application.h"
#include "engine/base/console.h"
#include "engine/base/read_file.h"
#include "engine/input/input_script.h"
#include "engine/reflect/type_registry.h"
#include "support/hostile_files.h"
#include "support/test_world.h"

namespace {

using engine::ScriptEvent;
using Kind = engine::ScriptEvent::Kind;

TEST(InputScript, ReadsEveryKindSkipsCommentsAndOrdersByTime) {
    const auto parsed = engine::parseInputScript(R"(# a session
{"at": 1.5, "press": [10, 20.5]}

{"at": 1.6, "move": [11, 21]}
   # indented comment
{"at": 2.0, "release": true}
{"at": 0.5, "key": "back"}
{"at": 3, "click": "Canvas/Pause/Resume"}
{"at": 4, "drag": "Tools/Razor", "through": ["Face/Hair_12", [300, 400]], "seconds": 1.25}
{"at": 4, "focus": false}
)",
                                                 "session.jsonl");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const auto& e = parsed.script.events;
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[0].kind, Kind::Key);
    EXPECT_EQ(e[0].line, 7);
    EXPECT_EQ(e[1].kind, Kind::Press);
    EXPECT_EQ(e[1].pixels, (engine::Vec2{10, 20.5f}));
    EXPECT_EQ(e[1].line, 2);
    EXPECT_EQ(e[2].kind, Kind::Move);
    EXPECT_EQ(e[3].kind, Kind::Release);
    EXPECT_EQ(e[4].kind, Kind::Click);
    EXPECT_EQ(e[4].path, "Canvas/Pause/Resume");
    ASSERT_EQ(e[5].kind, Kind::Drag) << "equal times keep the file's order";
    EXPECT_EQ(e[5].path, "Tools/Razor");
    ASSERT_EQ(e[5].through.size(), 2u);
    EXPECT_EQ(e[5].through[0].path, "Face/Hair_12");
    // An entry written as [x, y] leaves path empty and fills pixels instead.
    EXPECT_EQ(e[5].through[1].path, "");
    EXPECT_EQ(e[5].through[1].pixels, (engine::Vec2{300, 400}));
    EXPECT_DOUBLE_EQ(e[5].seconds, 1.25);
    EXPECT_EQ(e[6].kind, Kind::Focus);
    EXPECT_FALSE(e[6].focused);
}

// error holds only the start of the expected message, without the file name, so a case may stop
// before wording it does not pin.
struct BadLine {
    const char* text;
    const char* error;
};

// A press nested far deeper than any script needs; the JSON reader would recurse per level.
const std::string kDeepPress = R"({"at": 1, "press": )" + std::string(47000, '[') + std::string(47000, ']') + "}";

const BadLine kBadLines[] = {
    {R"({"at": 1e400, "press": [1, 2]})", "line 2: the number 1e400 is beyond the range of a double (column 8)"},
    {R"({"at": 1, "press": [1, -2e999999]})", "line 2: the number -2e999999 is beyond the range of a double"},
    {kDeepPress.c_str(), "line 2: nested deeper than 64 levels (column 83)"},
    {"{\"at\": 1, \"press\": [1, 2]", "line 2: not valid JSON: "},
    {"[1, 2]", "line 2: expected a JSON object, got an array"},
    {R"({"at": 1, "prss": [1, 2]})", "line 2: unknown key \"prss\""},
    {R"({"press": [1, 2]})", "line 2: missing \"at\" (seconds since the start)"},
    {R"({"at": -1, "press": [1, 2]})", "line 2: \"at\" must be a number of seconds >= 0, got -1"},
    {R"({"at": "soon", "press": [1, 2]})", "line 2: \"at\" must be a number of seconds >= 0, got \"soon\""},
    {R"({"at": 1})", "line 2: no action; expected one of press, move, release, click, drag, key, focus"},
    {R"({"at": 1, "press": [1, 2], "move": [3, 4]})", "line 2: two actions, \"move\" and \"press\"; one per line"},
    {R"({"at": 1, "press": [1]})", "line 2: \"press\" must be [x, y] in screen pixels, got [1]"},
    {R"({"at": 1, "move": "here"})", "line 2: \"move\" must be [x, y] in screen pixels, got \"here\""},
    {R"({"at": 1, "release": false})", "line 2: \"release\" must be true, got false"},
    {R"({"at": 1, "click": ""})", "line 2: \"click\" must be an object path, got \"\""},
    {R"({"at": 1, "drag": "Tools/Razor"})", "line 2: \"drag\" needs \"seconds\" (how long the drag takes)"},
    {R"({"at": 1, "drag": "Tools/Razor", "seconds": -2})", "line 2: \"seconds\" must be a number >= 0, got -2"},
    {R"({"at": 1, "drag": "T", "seconds": 1, "through": [[1, 2], 5]})",
     "line 2: \"through\"[1] must be an object path or [x, y], got 5"},
    {R"({"at": 1, "drag": "T", "seconds": 1, "through": "Face"})",
     "line 2: \"through\" must be a list of object paths and [x, y] points, got \"Face\""},
    {R"({"at": 1, "click": "A", "seconds": 1})", "line 2: \"seconds\" only goes with \"drag\""},
    {R"({"at": 1, "key": "home"})", "line 2: \"key\" must name a key (\"back\"), got \"home\""},
    {R"({"at": 1, "focus": "no"})", "line 2: \"focus\" must be true or false, got \"no\""},
};

class InputScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrors, NameTheFileAndLineAndKeepNothing) {
    // A good line first, so the failure is not just "the first line".
    const std::string text = std::string("{\"at\": 0, \"press\": [1, 1]}\r\n") + GetParam().text + "\n";
    const auto parsed = engine::parseInputScript(text, "bad.jsonl");
    EXPECT_FALSE(parsed.ok());
    // rfind from position 0 can match only at the very start, which makes this a starts-with
    // check.
    EXPECT_EQ(parsed.error.rfind(std::string("input script 'bad.jsonl' ") + GetParam().error, 0), 0u) << parsed.error;
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << "one line";
    // The good first line is dropped too: a script is taken whole or not at all.
    EXPECT_TRUE(parsed.script.events.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, InputScriptErrors, ::testing::ValuesIn(kBadLines));

TEST(InputScript, AScriptPathThatIsNoReadableFileIsRefusedAtOnce) {
    testing_support::TempDir dir;
    for (const auto& kind : testing_support::hostileFiles(engine::file_limits::kInputScript)) {
        SCOPED_TRACE(kind.name);
        const auto path = dir.path() / (std::string(kind.name) + ".jsonl");
        testing_support::makeHostileFile(kind, path, engine::file_limits::kInputScript);
        // The whole message is compared here, not just its start, so a change to the wording or to
        // how the path is quoted fails the test.
        EXPECT_EQ(engine::loadInputScript(path).error,
                  "cannot read input script '" + path.string() + "': " + kind.reason);
    }
}

TEST(InputScript, ABadScriptFileStopsTheRunBeforeItStarts) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "session.jsonl";
    std::ofstream(file) << "{\"at\": 1, \"press\": [1, 2]}\n{\"at\": 2, \"relase\": true}\n";
    engine::TypeRegistry registry;
    engine::registerEngineTypes(registry);
    // Three ways to fail: a file with one bad line, a path with nothing there, and a directory.
    // The list needs all its pairs to have one type, so each holds a path and a string.
    for (const auto& [script, reason] :
         {std::pair{file, "input script '" + file.string() + "' line 2: unknown key \"relase\""},
          std::pair{dir.path() / "missing.jsonl",
                    "cannot read input script '" + (dir.path() / "missing.jsonl").string() + "': no such file"},
          std::pair{dir.path(),
                    "cannot read input script '" + dir.path().string() + "': is a directory, not a file"}}) {
        engine::RunOptions options;
        options.dataDir = dir.path() / "data";
        options.assetsDir = dir.path();
        options.script = script;
        // A new Application for each path keeps one failed start from affecting the next, while
        // the registry is filled once and shared.
        engine::Application app(registry, options);
        app.console().setEcho(false);
        // start hands back the loader's message unchanged, so the caller sees the same text that
        // loadInputScript gives.
        EXPECT_EQ(app.start(), reason);
    }
}

}  // namespace
