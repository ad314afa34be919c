// Building scenes from files: templates, references, bound events, and the one message a broken
// file gives.

#include <fstream>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/scene/prefab.h"
#include "support/probe.h"
#include "support/test_world.h"

using testing_support::Probe;

namespace {

/// A table case's name for the test list: its `what`, with every non-alphanumeric character as '_'.
const auto caseName = [](const auto& param) {
    // GoogleTest accepts only ASCII letters, digits and '_' in a case name, and names must differ
    // within one instantiation. The generic parameter lets the three case structs share this,
    // whether their `what` is a std::string or a const char*. "includer's templates stay its own"
    // becomes "includer_s_templates_stay_its_own", so two cases that differ only in punctuation
    // would clash.
    std::string n = param.param.what;
    // isalnum is undefined for a negative value, which a plain char holding a non-ASCII byte may
    // be, hence the cast below.
    for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
};

// Base fixture for the loading tests. GoogleTest builds a new instance per test, so `w` starts
// over with each one, while the Probe journal is reached through a static function and is shared
// by the tests of the process.
class SceneLoading : public ::testing::Test {
protected:
    // Runs after `w` has been constructed, so the journal starts empty whatever an earlier test or
    // the building of the world wrote to it.
    void SetUp() override { Probe::journal().clear(); }
    /// A broken file fails with exactly `message` and leaves nothing of itself behind: no
    /// object, no hook run on anything it held.
    template <class Load>
    void expectFailsCleanly(Load load, const std::string& message) {
        // Taken before the load because the check is on the difference: a world that already holds
        // objects is fine.
        const size_t before = w.world->objectCount();
        // `load` returns the error text, with "" for success, so a broken file that loads by
        // mistake fails here too. The comparison is on the whole string: rewording a loader
        // message means changing the tables below.
        EXPECT_EQ(load(), message);
        EXPECT_EQ(w.world->objectCount(), before);
        EXPECT_EQ(Probe::journal(), std::vector<std::string>{});
    }
    // Registering the probe is what lets the JSON below say "type": "Probe"; a type that is not
    // registered is refused as an unknown component.
    testing_support::TestWorld w{testing_support::registerProbe};
};

// Covers the short forms of the transform keys and the three forms of object path: "./" starts at
// the object itself, "../" at its parent, and a bare path at the scene's roots.
TEST_F(SceneLoading, FieldsReferencesAndRelativePaths) {
    // Fatal on failure, since the lines after it dereference what they look up. Tool stands before
    // Face on purpose: its references point forward, so they can be resolved only once the later
    // objects exist.
    ASSERT_EQ(w.loadText(R"({"objects": [
        {"name": "Tool", "tag": "Player", "position": [1, 2], "rotation": 30, "scale": 2,
         "components": [{"type": "Probe", "label": "tool", "number": 7, "speed": 1.5, "flag": true,
                         "target": "./Tip", "targets": ["Face/Eye", "../Face", null]}],
         "children": [{"name": "Tip"}]},
        {"name": "Face", "children": [{"name": "Eye", "active": false}]}
    ]})"),
              "");
    engine::GameObject* tool = w.world->findByPath("Tool");
    auto* p = tool->getComponent<Probe>();
    EXPECT_EQ(tool->tag(), "Player");
    // Two numbers set x and y and leave z at 0. Below, a lone rotation number is the angle about
    // z, and a lone scale number goes to the three axes.
    EXPECT_EQ(tool->transform().localPosition(), (engine::Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(tool->transform().localEulerAngles().z, 30.0f);
    EXPECT_EQ(tool->transform().localScale(), (engine::Vec3{2, 2, 2}));
    EXPECT_EQ(p->number, 7);
    EXPECT_FLOAT_EQ(p->speed, 1.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->target.get(), tool->findChild("Tip"));
    // Fatal because the next lines index the vector. The null entry keeps its place as an empty
    // reference instead of being skipped, so the size is 3.
    ASSERT_EQ(p->targets.size(), 3u);
    // Eye is inactive in the file, and both the loader's reference and findByPath still reach it.
    EXPECT_EQ(p->targets[0].get(), w.world->findByPath("Face/Eye"));
    // Tool is a root object, so ".." from it leads to the level of the roots, where Face is its
    // sibling.
    EXPECT_EQ(p->targets[1].get(), w.world->findByPath("Face"));
    EXPECT_FALSE(p->targets[2]);
}

// Three ways of using a template: a grid of copies, a template built on another with a field
// overridden at the place of use, and copies at listed positions.
TEST_F(SceneLoading, TemplatesRepeatAndOverrides) {
    ASSERT_EQ(w.loadText(R"({
      "templates": {
        "Hair": {"name": "Hair", "tag": "Hair", "components": [{"type": "Probe", "number": 1}]},
        "LongHair": {"template": "Hair", "scale": [1, 3]}
      },
      "objects": [{"name": "Beard", "children": [
        {"template": "Hair", "repeat": {"count": 250, "name": "Hair_{i}",
                                        "grid": {"origin": [-5, 0], "step": [0.1, -0.2], "columns": 50}}},
        {"template": "LongHair", "name": "Special", "fields": {"Probe": {"number": 9}}},
        {"template": "Hair", "repeat": {"name": "Side_{i}", "positions": [[3, 1], [4, 1]]}}
      ]}]})"),
              "");
    engine::GameObject* beard = w.world->findByPath("Beard");
    // 250 grid copies, the one Special and two Side copies. The last repeat gives no "count", so
    // its two positions decide the number.
    EXPECT_EQ(beard->childCount(), 253u);
    // Copies count from 0 and fill the grid row by row: with 50 columns, 51 is row 1, column 1.
    // That gives x = -5 + 1 * 0.1 = -4.9 and y = 0 + 1 * -0.2 = -0.2.
    engine::GameObject* h = beard->findChild("Hair_51");
    ASSERT_NE(h, nullptr);
    // Compared with a tolerance because 0.1 and 0.2 have no exact binary form, so the sum may be
    // off in its last bits.
    EXPECT_NEAR(h->transform().localPosition().x, -4.9f, 1e-5f);
    EXPECT_NEAR(h->transform().localPosition().y, -0.2f, 1e-5f);
    EXPECT_EQ(h->tag(), "Hair");
    engine::GameObject* special = beard->findChild("Special");
    // LongHair lists no components of its own; the Probe comes from Hair through it. "fields" is
    // keyed by component type and replaces the inherited 1 with 9.
    EXPECT_EQ(special->getComponent<Probe>()->number, 9);
    EXPECT_FLOAT_EQ(special->transform().localScale().y, 3.0f);
    EXPECT_EQ(beard->findChild("Side_1")->transform().localPosition(), (engine::Vec3{4, 1, 0}));
    EXPECT_EQ(beard->findChild("Hair_0")->getComponent<Probe>()->number, 1);  // the override stayed local
}

// The calls bound to one event cover an int, a string, an object path and a bool as the constant,
// and a method without one. The entry that names no "component" calls the method on the game
// object itself.
TEST_F(SceneLoading, BoundEventsCallInOrderWithTheirConstants) {
    ASSERT_EQ(w.loadText(R"({"objects": [
        {"name": "Button", "components": [{"type": "Probe", "label": "button", "onPing": [
            {"target": "Panel", "component": "Probe", "method": "PingInt", "arg": 3},
            {"target": "Panel", "component": "Probe", "method": "PingString", "arg": "hi"},
            {"target": "Panel", "component": "Probe", "method": "PingObject", "arg": "Button"},
            {"target": "Panel", "method": "SetActive", "arg": false},
            {"target": "Panel", "component": "Probe", "method": "Ping"}
        ]}]},
        {"name": "Panel", "components": [{"type": "Probe", "label": "panel"}]}
    ]})"),
              "");
    // Drops whatever the load itself logged, so the comparison below sees just the effects of
    // firing the event.
    Probe::journal().clear();
    w.world->findByPath("Button")->getComponent<Probe>()->FirePing();
    // A call on a component of an inactive object still goes through, as a direct call would.
    EXPECT_EQ(Probe::journal(),
              (std::vector<std::string>{"panel.PingInt(3)", "panel.PingString(hi)", "panel.PingObject(Button)",
                                        "panel.onDisable", "panel.Ping"}));
    // The journal shows that onDisable ran between the calls; this shows that the object's own
    // flag was changed as well.
    EXPECT_FALSE(w.world->findByPath("Panel")->activeSelf());
}

// Tip has no components, so the message has to climb. It goes on past the first receiver: both
// probes on Tool get it in component order, then the one on Level.
TEST_F(SceneLoading, UpwardMessageReachesEveryAncestor) {
    ASSERT_EQ(w.loadText(R"({"objects": [
        {"name": "Level", "components": [{"type": "Probe", "label": "level"}], "children": [
            {"name": "Tool", "components": [{"type": "Probe", "label": "tool"}, {"type": "Probe", "label": "tool2"}],
             "children": [{"name": "Tip"}]}]}]})"),
              "");
    Probe::journal().clear();
    w.world->findByPath("Level/Tool/Tip")->sendMessageUpwards("Ping");
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"tool.Ping", "tool2.Ping", "level.Ping"}));
    // At run time a message without a receiver is a line on the console, whereas a name the loader
    // can see in a file, as in the next tests, makes the load fail.
    w.world->findByPath("Level/Tool/Tip")->sendMessageUpwards("NoSuchMethod");
    EXPECT_TRUE(w.console.has("message 'NoSuchMethod' from 'Level/Tool/Tip' has no receiver"));
}

// "message" names a method looked for on the object and its ancestors, while "later" names one the
// Probe itself must have. Stop sits on Level, two levels above Tip, and takes the place of the
// template's Ping, so the check has to use the value left after the override.
TEST_F(SceneLoading, MethodNamesInFieldsAreCheckedAgainstTheirReceivers) {
    // The receiver of an upward message may sit on an ancestor (here an AudioSource's "Stop"); a
    // template use may set the name.
    ASSERT_EQ(
        w.loadText(R"({"templates": {"Tip": {"name": "Tip", "components": [{"type": "Probe", "message": "Ping"}]}},
      "objects": [{"name": "Level", "components": [{"type": "AudioSource"}], "children": [
        {"name": "Tool", "children": [{"template": "Tip", "fields": {"Probe": {"message": "Stop", "later": "Ping"}}}]},
        {"name": "Quiet", "components": [{"type": "Probe"}]}]}]})"),
        "");
    auto* tip = w.world->findByPath("Level/Tool/Tip")->getComponent<Probe>();
    EXPECT_EQ(tip->message, "Stop");
    EXPECT_EQ(tip->later, "Ping");
    EXPECT_TRUE(w.world->findByPath("Level/Quiet")->getComponent<Probe>()->message.empty());  // unset: nothing to check
    // The same name with the receiver gone from the ancestors fails.
    EXPECT_EQ(w.loadText(R"({"objects": [{"name": "Level", "children": [
        {"name": "Tip", "components": [{"type": "Probe", "message": "Stop"}]}]}]})",
                         "alone.json"),
              "scene 'alone.json': object 'Level/Tip': field 'Probe.message': the upward message 'Stop' has no "
              "receiver: no component on the object or its ancestors has that method");
}

// Sends "Ping" from its code, and "PingInt" or nothing as its field says.
class Sender : public engine::Component {
public:
    // Declares to the loader what the code may send, as the loader can't read that from the class
    // itself. Without the two sendsUpward lines, a missing receiver would go unnoticed at load.
    static void bind(engine::TypeBuilder<Sender>& t) {
        t.field("which", &Sender::which);
        // A fixed name: it is checked for a Sender whatever its fields hold.
        t.sendsUpward("Ping");
        // A name that depends on the instance: it is asked for through the method, so it has to be
        // read after "which" has been filled in from the file. An empty answer means that nothing
        // is sent and there is nothing to check.
        t.sendsUpward(&Sender::chosen);
    }
    std::string which;
    // The view points into `which`, so it is good only until that string changes or the component
    // goes away.
    std::string_view chosen() const { return which; }
};

// A plain TEST with its own world, because Sender has to be registered beside the Probe and the
// fixture's world registers the Probe alone. It doesn't use the journal, so it has no need of the
// fixture's clearing.
TEST(UpwardMessagesFromCode, AreCheckedAtLoadAsTheirFieldsAre) {
    testing_support::TestWorld w{[](engine::TypeRegistry& r) {
        testing_support::registerProbe(r);
        r.add<Sender>("Sender");
    }};
    // Puts the given component JSON on Tip, a child of Level, whose Probe is the one possible
    // receiver. The tests below vary the sender and keep the hierarchy the same.
    const auto scene = [](const char* sender) {
        return R"({"objects": [{"name": "Level", "components": [{"type": "Probe"}], "children": [
            {"name": "Tip", "components": [)" +
               std::string(sender) + "]}]}]}";
    };
    EXPECT_EQ(w.loadText(scene(R"({"type": "Sender"})")), "");  // the receiver on an ancestor
    // FirePing is a method of the Probe without parameters, so both the fixed Ping and the chosen
    // name find a receiver on Level.
    EXPECT_EQ(w.loadText(scene(R"({"type": "Sender", "which": "FirePing"})")), "");
    // With no ancestors left there is just the Sender itself, which has no Ping method.
    EXPECT_EQ(w.loadText(R"({"objects": [{"name": "Tip", "components": [{"type": "Sender"}]}]})", "alone.json"),
              "scene 'alone.json': object 'Tip': Sender sends the upward message 'Ping', which has no receiver: "
              "no component on the object or its ancestors has that method");
    // Probe does have a PingInt, but it takes an argument and an upward message carries none, so
    // it doesn't count as a receiver. The fixed Ping passes here, and the error names the chosen
    // message.
    EXPECT_EQ(w.loadText(scene(R"({"type": "Sender", "which": "PingInt"})"), "arg.json"),
              "scene 'arg.json': object 'Level/Tip': Sender sends the upward message 'PingInt', which has no "
              "receiver: no component on the object or its ancestors has that method");
}

// A field can hold a template ("effect": "Cut"), which the code copies later on. The template
// makes no object of its own at load: Hair has no child until the first copy.
TEST_F(SceneLoading, PrefabsMakeFreshCopiesAtRunTime) {
    ASSERT_EQ(w.loadText(R"({
      "templates": {"Cut": {"name": "CutHair", "position": [0.5, 0], "scale": 0.5,
                            "components": [{"type": "Probe", "label": "cut", "target": "./Spark"}],
                            "children": [{"name": "Spark"}]}},
      "objects": [{"name": "Hair", "position": [3, 1], "components": [{"type": "Probe", "label": "hair", "effect": "Cut"}]}]
    })"),
              "");
    engine::GameObject* hair = w.world->findByPath("Hair");
    // Cleared after the load, so that what is compared below comes from the copy alone.
    Probe::journal().clear();
    engine::GameObject* copy = engine::instantiate(*w.world, hair->getComponent<Probe>()->effect, hair);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), hair);
    // The template's position is local to the parent given: 0.5 here, and 3 + 0.5 = 3.5 in the
    // world, as Hair stands at x = 3 without scale or rotation.
    EXPECT_EQ(copy->transform().localPosition(), (engine::Vec3{0.5f, 0, 0}));
    EXPECT_NEAR(copy->transform().position().x, 3.5f, 1e-5f);
    // "./Spark" is resolved again for the copy and points at the copy's own child.
    EXPECT_EQ(copy->getComponent<Probe>()->target.get(), copy->findChild("Spark"));
    // Both hooks have run by the time instantiate returns, so the caller gets an object that is
    // already awake and enabled.
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"cut.awake", "cut.onEnable"}));
    // Making a copy doesn't use the template up: the same field gives a second child.
    engine::instantiate(*w.world, hair->getComponent<Probe>()->effect, hair);
    EXPECT_EQ(hair->childCount(), 2u);

    // A template name that doesn't exist is refused at load. An empty Prefab can still reach
    // instantiate from code, and then gives null and a console line instead of a crash.
    EXPECT_NE(w.loadText(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "effect": "Nope"}]}]})"), "");
    EXPECT_EQ(engine::instantiate(*w.world, engine::Prefab{}, hair), nullptr);
    EXPECT_TRUE(w.console.has("cannot make a copy of an empty template"));
}

// Holds std::string, unlike the two later case structs, because many of the hostile texts and
// messages are computed and need an owner.
struct BrokenCase {
    std::string what;
    std::string text;
    std::string message;
};

// With n = 0 it returns an empty string. Reserving first keeps the texts of several hundred
// thousand repeats from being reallocated as they grow.
std::string times(const std::string& s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

// "line 1, column C" of the n-th '[' or '{' of a one-line text.
std::string atOpening(const std::string& text, int n) {
    // Counts characters without parsing, so the text must have no bracket inside a string and no
    // line break before the one sought. Columns start at 1: in `{"objects": [` the second opening
    // is at column 13.
    for (size_t i = 0; i < text.size(); ++i)
        if ((text[i] == '[' || text[i] == '{') && --n == 0) return "line 1, column " + std::to_string(i + 1);
    // Reached when the text has fewer than n openings. The expected message then holds "?" in
    // place of a position, and the comparison shows it.
    return "?";
}

// The limit is 256 levels, so the 257th opening is the first one refused. That the n-th opening is
// also level n holds just for texts that close nothing before that point, as those built below.
// For deepChildren(7000) it is the brace of the 128th object, at column 13 + 127 * 27 + 1 = 3443.
std::string tooDeep(const std::string& text) {
    return "scene 'broken.json': nested more than 256 levels deep at " + atOpening(text, 257);
}

// Each object adds two JSON levels, its brace and its "children" bracket, to the two outside, so n
// objects nest 2n + 2 deep. 101 objects make 204 levels: under the JSON limit of 256, so that the
// limit of 100 nested objects is the one that answers. 7000 objects make 14002, and the JSON limit
// comes first.
std::string deepChildren(size_t n) {
    return R"({"objects": [)" + times(R"({"name": "a", "children": [)", n) + times("]}", n) + "]}";
}
// Five openings come before the value, so the limit is passed at its 252nd bracket. The depth sits
// in a field's value, where no nesting of objects is involved.
std::string deepField(size_t n) {
    return R"({"objects": [{"name": "A", "components": [{"type": "Probe", "targets": )" + times("[", n) +
           times("]", n) + "}]}]}";
}
// No object uses the template, so the refusal can't depend on its being built.
std::string deepTemplate(size_t n) {
    return R"({"templates": {"T": {"name": "T", "children": )" + times("[", n) + times("]", n) + "}}}";
}
// Makes T0 to T(n-1), each built on the one before, and an object that uses the last. With n = 17
// that is one more than the 16 allowed; the object gives no name, so the error calls it by its
// template, T16.
std::string templateChain(int n) {
    std::string t = R"({"templates": {"T0": {"name": "T"})";
    for (int i = 1; i < n; ++i)
        t += ", \"T" + std::to_string(i) + "\": {\"template\": \"T" + std::to_string(i - 1) + "\"}";
    return t + "}, \"objects\": [{\"template\": \"T" + std::to_string(n - 1) + "\"}]}";
}

// 40,000 objects with names of about 255 bytes: past the total for names, at the copy where the
// running sum (after the root's one byte) first passes 8 MiB.
BrokenCase manyLongNames() {
    // 250 bytes plus the index stay within the 256 allowed for one name, so the total is what
    // gives way.
    const std::string prefix(250, 'x');
    size_t total = 1, i = 0;
    // Stops at the first index whose name no longer fits. The root and copies 0 to 9999 take
    // 2,538,891 bytes; the copies after them have 255-byte names, of which 22,940 more fit. The
    // loop ends with i = 32940, well inside the 40,000 copies asked for.
    for (; total + prefix.size() + std::to_string(i).size() <= (8u << 20); ++i)
        total += prefix.size() + std::to_string(i).size();
    return {"names past their total",
            R"({"objects": [{"name": "R", "children": [{"name": "n", "repeat": {"count": 40000, "name": ")" + prefix +
                R"({i}"}}]}]})",
            "scene 'broken.json': object 'R/" + prefix + std::to_string(i) +
                "': the object names of the scene take more than 8388608 bytes in all"};
}

// Small files that ask for a great deal, and very deep ones. Nested repeats are refused at A/B,
// where 1000 * 1000 already passes 200,000. In the large text case a label takes 100,000 bytes:
// copies P_0 to P_670 use 67,100,000 of the 67,108,864 allowed, so P_671 is the one named. A name
// that is too long appears in its own error cut to 32 bytes.
const std::vector<BrokenCase> kHostile = {
    {"template using itself through children",
     R"({"templates": {"Hair": {"name": "Hair", "children": [{"template": "Hair"}]}}, "objects": [{"template": "Hair"}]})",
     "scene 'broken.json': object 'Hair/Hair': template 'Hair' uses itself (Hair -> Hair)"},
    {"templates using each other through children",
     R"({"templates": {"A": {"name": "A", "children": [{"name": "Pad", "children": [{"template": "B"}]}]},
                       "B": {"name": "B", "children": [{"template": "A"}]}},
         "objects": [{"name": "Root", "children": [{"template": "A"}]}]})",
     "scene 'broken.json': object 'Root/A/Pad/B/A': template 'A' uses itself (A -> B -> A)"},
    {"a long chain of templates", templateChain(17),
     "scene 'broken.json': object 'T16': more than 16 templates built on each other"},
    {"children 101 deep", deepChildren(101),
     "scene 'broken.json': object '" + times("a/", 100) + "a': objects nest more than 100 levels deep"},
    {"children 7000 deep", deepChildren(7000), tooDeep(deepChildren(7000))},
    {"a field value 47000 deep", deepField(47000), tooDeep(deepField(47000))},
    {"a template body 300000 deep", deepTemplate(300000), tooDeep(deepTemplate(300000))},
    {"nested repeats",
     R"({"templates": {"C": {"name": "C", "repeat": {"count": 1000}},
                       "B": {"name": "B", "repeat": {"count": 1000}, "children": [{"template": "C"}]}},
         "objects": [{"name": "A", "repeat": {"count": 1000}, "children": [{"template": "B"}]}]})",
     "scene 'broken.json': object 'A/B': the scene would hold more than 200000 objects (repeats multiplied out)"},
    {"a repeat past its cap", R"({"objects": [{"name": "A", "repeat": {"count": 100001}}]})",
     "scene 'broken.json': object 'A': \"repeat\".count must be an integer from 0 to 100000"},
    {"a long name", R"({"objects": [{"name": ")" + std::string(300, 'n') + R"("}]})",
     "scene 'broken.json': object '" + std::string(32, 'n') + "...': an object name is longer than 256 bytes"},
    {"a long name repeated",
     R"({"objects": [{"name": "A", "repeat": {"count": 100000, "name": ")" + std::string(65536, 'n') + R"({i}"}}]})",
     "scene 'broken.json': object 'A': \"repeat\".name is longer than 256 bytes"},
    {"a long tag", R"({"objects": [{"name": "A", "tag": ")" + std::string(300, 't') + R"("}]})",
     "scene 'broken.json': object 'A': \"tag\" is longer than 256 bytes"},
    manyLongNames(),
    {"a large text repeated",
     R"({"templates": {"P": {"name": "P", "components": [{"type": "Probe", "label": ")" + std::string(100000, 'x') +
         R"("}]}}, "objects": [{"template": "P", "repeat": {"count": 1000}}]})",
     "scene 'broken.json': object 'P_671': field 'Probe.label': the fields of this load take more than 67108864 "
     "bytes in all"},
    {"a number beyond double range", R"({"objects": [{"name": "A", "position": [1e400, 0]}]})",
     "scene 'broken.json': malformed JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
};

// Adds the parameter to the fixture by inheriting WithParamInterface, since TestWithParam would
// bring in a second ::testing::Test base.
class BrokenScenes : public SceneLoading, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenScenes, FailWithOneMessageAndLeaveNothingBehind) {
    // The name given here is the one the expected messages in both tables start with.
    expectFailsCleanly([&] { return w.loadText(GetParam().text, "broken.json"); }, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenScenes,
    ::testing::Values(
        BrokenCase{"malformed", "{\"objects\": [\n  {\"name\": \"A\",,}\n]}",
                   "scene 'broken.json': malformed JSON at line 2, column 16"},
        BrokenCase{"not an object", "[1, 2]", "scene 'broken.json': the file must hold a JSON object"},
        BrokenCase{"unknown top key", R"({"objcts": []})", "scene 'broken.json': unknown top-level key 'objcts'"},
        BrokenCase{"unknown component",
                   R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
                   "scene 'broken.json': object 'A/B': unknown component type 'Nope'"},
        BrokenCase{"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "nmber": 1}]}]})",
                   "scene 'broken.json': object 'A': field 'Probe.nmber': unknown field"},
        BrokenCase{"wrong type", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "number": 1.5}]}]})",
                   "scene 'broken.json': object 'A': field 'Probe.number': expected an integer, got a number"},
        BrokenCase{
            "wrong element type",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "targets": ["A", 3]}]}]})",
            "scene 'broken.json': object 'A': field 'Probe.targets[1]': expected an object path, got an integer"},
        BrokenCase{"dangling reference",
                   R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "A/Missing"}]}]})",
                   "scene 'broken.json': object 'A': field 'Probe.target': no object at path 'A/Missing'"},
        BrokenCase{
            "unknown method",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "onPing": [{"target": "A", "component": "Probe", "method": "Pong"}]}]}]})",
            "scene 'broken.json': object 'A': field 'Probe.onPing[0]': Probe has no method 'Pong'"},
        BrokenCase{
            "wrong argument",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "onPing": [{"target": "A", "component": "Probe", "method": "PingInt", "arg": "x"}]}]}]})",
            "scene 'broken.json': object 'A': field 'Probe.onPing[0].arg': the method takes an int"},
        BrokenCase{"unknown template", R"({"objects": [{"template": "Hair"}]})",
                   "scene 'broken.json': object 'Hair': unknown template 'Hair'"},
        BrokenCase{"template cycle",
                   R"({"templates": {"A": {"template": "B"}, "B": {"template": "A"}}, "objects": [{"template": "A"}]})",
                   "scene 'broken.json': object 'A': template 'A' uses itself (A -> B -> A)"},
        BrokenCase{"missing name", R"({"objects": [{"components": []}]})",
                   "scene 'broken.json': object '?': every object needs a \"name\" (a non-empty string)"},
        BrokenCase{"bad position", R"({"objects": [{"name": "A", "position": [1]}]})",
                   "scene 'broken.json': object 'A': position: expected [x, y] or [x, y, z], got [1]"},
        BrokenCase{"too few positions",
                   R"({"objects": [{"name": "A", "repeat": {"count": 3, "positions": [[0, 0]]}}]})",
                   "scene 'broken.json': object 'A': \"repeat\" has 3 copies but only 1 positions"},
        BrokenCase{"misspelt upward message",
                   R"({"objects": [{"name": "Level", "components": [{"type": "Probe"}], "children": [
                       {"name": "Tip", "components": [{"type": "Probe", "message": "Pnig"}]}]}]})",
                   "scene 'broken.json': object 'Level/Tip': field 'Probe.message': the upward message 'Pnig' has "
                   "no receiver: no component on the object or its ancestors has that method"},
        BrokenCase{"upward message to a method taking an argument",
                   R"({"objects": [{"name": "Tip", "components": [{"type": "Probe", "message": "PingInt"}]}]})",
                   "scene 'broken.json': object 'Tip': field 'Probe.message': the upward message 'PingInt' has "
                   "no receiver: no component on the object or its ancestors has that method"},
        BrokenCase{"misspelt invocation",
                   R"({"objects": [{"name": "A", "components": [{"type": "Probe", "later": "Pong"}]}]})",
                   "scene 'broken.json': object 'A': field 'Probe.later': Probe has no method 'Pong' to invoke"}),
    caseName);

// A second instantiation of the same suite: the prefix keeps its test names apart from those of
// Table.
INSTANTIATE_TEST_SUITE_P(Hostile, BrokenScenes, ::testing::ValuesIn(kHostile), caseName);

// Files that bring in other files: a scenes folder of small files, and the main file under test.
class Includes : public SceneLoading {
protected:
    // Writes the files that the include tests share. The broken ones do no harm here, as a file
    // matters only once a main file names it.
    void SetUp() override {
        SceneLoading::SetUp();
        write("levels/common.json", R"({"templates": {
            "Hair": {"name": "Hair", "tag": "Hair", "components": [{"type": "Probe", "number": 5}]},
            "Mark": {"name": "Mark", "tag": "Common"}}})");
        // Redefines Mark, which common.json has too, to show which one wins. Its absolute target
        // begins with "Root/", so the file resolves only when included under an object of that
        // name that also has a Sibling.
        write("levels/variant.json", R"({"imports": ["levels/common.json"],
            "templates": {"Mark": {"name": "Mark", "tag": "Own"}},
            "objects": [{"template": "Hair", "name": "Variant",
                         "fields": {"Probe": {"target": "Root/Variant/Parts/Left", "targets": ["./Mark", "../Sibling"]}},
                         "children": [{"template": "Mark"}, {"name": "Parts", "children": [{"include": "levels/parts.json"}]}]}]})");
        // Two root objects, so including this file adds two children at that place.
        write("levels/parts.json", R"({"objects": [{"name": "Left"}, {"name": "Right"}]})");
        write("levels/cycle_a.json",
              R"({"objects": [{"name": "A", "children": [{"include": "levels/cycle_b.json"}]}]})");
        write("levels/cycle_b.json",
              R"({"objects": [{"name": "B", "children": [{"include": "levels/cycle_a.json"}]}]})");
        // Imports itself, to show that imports are checked for cycles as includes are.
        write("levels/import_cycle.json", R"({"imports": ["levels/import_cycle.json"], "objects": []})");
        write("levels/bad.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
        // Uses a template that just the including file defines.
        write("levels/uses_outer.json", R"({"objects": [{"template": "Outer"}]})");
    }
    void write(const std::string& rel, const std::string& text) {
        // The folders have to exist first, as ofstream doesn't create them and would fail without
        // a word.
        std::filesystem::create_directories((dir.path() / rel).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // loader opens the file. An existing file is replaced, which lets a test call load() more
        // than once.
        std::ofstream(dir.path() / rel) << text;
    }
    /// Builds `text` as the scenes folder's "main.json"; the error, or "" after committing it.
    std::string load(const std::string& text) {
        write("main.json", text);
        // The loader lives just as long as this call. What a test does afterwards, such as copying
        // a template or activating a lazy include, has to work without this object.
        engine::SceneLoader loader(*w.world, dir.path());
        engine::StagedScene staged = loader.buildFile((dir.path() / "main.json").string());
        // An error leaves before commit, so the staged objects are dropped without having joined
        // the world. This is the step the "leaves nothing behind" checks rest on.
        if (!staged.ok()) return staged.error;
        loader.commit(std::move(staged));
        return "";
    }
    std::string in(std::string message) const {
        // Messages carry full paths, and the folder is known only at run time. The search starts
        // over after each replacement, so it ends only if the folder's own path doesn't contain
        // "{dir}".
        for (size_t p = message.find("{dir}"); p != std::string::npos; p = message.find("{dir}"))
            message.replace(p, 5, dir.path().string());
        return message;
    }
    testing_support::TempDir dir;
};

TEST_F(Includes, IncludedFilesBuildInPlaceWithTheirOwnAndImportedTemplates) {
    // The main file defines no templates and imports none; Hair and Mark reach the variant through
    // its own import.
    ASSERT_EQ(load(R"({"objects": [{"name": "Root", "children": [
        {"include": "levels/variant.json"}, {"name": "Sibling"}, {"include": "levels/parts.json"}]}]})"),
              "");
    engine::GameObject* root = w.world->findByPath("Root");
    ASSERT_EQ(root->childCount(), 4u);  // the variant, the sibling and the two parts, in order
    // The last child comes from parts.json, the second of its two roots.
    EXPECT_EQ(root->child(3)->name(), "Right");
    engine::GameObject* variant = w.world->findByPath("Root/Variant");
    ASSERT_NE(variant, nullptr);
    EXPECT_EQ(variant->tag(), "Hair");                    // an imported template
    EXPECT_EQ(variant->findChild("Mark")->tag(), "Own");  // its own template wins the clash
    auto* probe = variant->getComponent<Probe>();
    EXPECT_EQ(probe->number, 5);
    EXPECT_EQ(probe->target.get(), w.world->findByPath("Root/Variant/Parts/Left"));  // absolute: from the scene's roots
    EXPECT_EQ(probe->targets[0].get(), variant->findChild("Mark"));
    EXPECT_EQ(probe->targets[1].get(), w.world->findByPath("Root/Sibling"));  // relative, out of the included file
}

// The include sits inside a template, so its content is needed for a copy made after load() has
// returned.
TEST_F(Includes, ACopyMadeAtRunTimeIncludesFilesToo) {
    ASSERT_EQ(load(R"({"templates": {"Cut": {"name": "Cut", "children": [{"include": "levels/parts.json"}]}},
                       "objects": [{"name": "Hair", "components": [{"type": "Probe", "effect": "Cut"}]}]})"),
              "");
    engine::GameObject* hair = w.world->findByPath("Hair");
    engine::GameObject* copy = engine::instantiate(*w.world, hair->getComponent<Probe>()->effect, hair);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->findChild("Right"), nullptr);
}

// The same file that serves as an include can be the main one: its roots then become roots of the
// world, found by their bare names.
TEST_F(Includes, AnIncludedFileLoadsOnItsOwn) {
    engine::SceneLoader loader(*w.world, dir.path());
    engine::StagedScene staged = loader.buildFile((dir.path() / "levels/parts.json").string());
    ASSERT_TRUE(staged.ok()) << staged.error;
    loader.commit(std::move(staged));
    EXPECT_NE(w.world->findByPath("Right"), nullptr);
}

TEST_F(Includes, OnlyRegularFilesAreRead) {
    // Opening a FIFO for reading waits for a writer, and none comes here. The loader has to look
    // at the kind of file before it opens it, or the test would hang.
    ASSERT_EQ(mkfifo((dir.path() / "levels" / "fifo.json").c_str(), 0600), 0);
    // /dev/zero has no end, so reading it would go on for good. The name looks right and is a
    // link, so the check has to be on what the link leads to.
    std::filesystem::create_symlink("/dev/zero", dir.path() / "levels" / "zero.json");
    std::filesystem::create_directories(dir.path() / "levels" / "folder.json");
    engine::SceneLoader loader(*w.world, dir.path());
    // Tries both ways in, as the main file and as an include, since the two word their errors
    // differently.
    for (const char* name : {"fifo.json", "zero.json"}) {
        const std::string path = (dir.path() / "levels" / name).string();
        EXPECT_EQ(loader.buildFile(path).error, "scene '" + path + "': cannot read the file: not a regular file");
        EXPECT_EQ(load(R"({"objects": [{"include": "levels/)" + std::string(name) + R"("}]})"),
                  in("scene '{dir}/main.json': include 'levels/") + name + "': cannot read '" + path +
                      "': not a regular file");
    }
    // A directory gets its own wording, apart from that for other files that aren't regular.
    EXPECT_EQ(load(R"({"objects": [{"include": "levels/folder.json"}]})"),
              in("scene '{dir}/main.json': include 'levels/folder.json': cannot read '{dir}/levels/folder.json': is a "
                 "directory, not a file"));
}

TEST_F(Includes, FilesIncludedTooDeepAreRefused) {
    // Each file includes the next, up to chain_20. Starting from chain_5 reaches files 5 to 20,
    // which is 16 and just allowed; starting from chain_4 makes 17, and the error names chain_19,
    // the file whose include goes one too deep.
    for (int i = 0; i < 20; ++i)
        write("levels/chain_" + std::to_string(i) + ".json",
              R"({"objects": [{"include": "levels/chain_)" + std::to_string(i + 1) + R"(.json"}]})");
    write("levels/chain_20.json", R"({"objects": [{"name": "End"}]})");
    EXPECT_EQ(load(R"({"objects": [{"include": "levels/chain_5.json"}]})"), "");  // 16 files under the main one
    EXPECT_EQ(load(R"({"objects": [{"include": "levels/chain_4.json"}]})"),
              in("scene '{dir}/levels/chain_19.json': include 'levels/chain_20.json': files are included more than "
                 "16 levels deep"));
}

// A lazy include: a placeholder in the scene, its file read and built on its first activation.
class LazyIncludes : public Includes {
protected:
    void SetUp() override {
        Includes::SetUp();
        // The root says "active": false, yet the activation that builds it stands: the first test
        // expects its onEnable to run. Its target lies outside the file, next to the placeholder.
        write("levels/lazy.json", R"({"imports": ["levels/common.json"], "objects": [{"name": "Lazy", "active": false,
            "components": [{"type": "Probe", "label": "L", "target": "../Watcher"}],
            "children": [{"template": "Hair", "name": "Inner", "fields": {"Probe": {"label": "I"}}}]}]})");
        write("levels/renamed.json", R"({"objects": [{"name": "Other"}]})");
        write("levels/two_roots.json", R"({"objects": [{"name": "Lazy"}, {"name": "Second"}]})");
        // Cut off after 29 characters, so the error is at column 30, just past the end.
        write("levels/broken_json.json", R"({"objects": [{"name": "Lazy",)");
        // The root carries a tag, a position and a scale, and the fault sits in a grandchild of
        // Root. If root values were applied before the whole file had been checked, the
        // placeholder would show them.
        write("levels/bad_inside.json", R"({"objects": [{"name": "Lazy", "tag": "Variant", "position": [3, 4, 0],
            "scale": 2, "children": [{"name": "Ok"},
            {"name": "Bad", "components": [{"type": "Probe", "target": "Nowhere/At/All"}]}]}]})");
    }
    // The Watcher points into the lazy content with a field and with two bound calls, so loading
    // has to accept paths to objects that don't exist yet.
    static constexpr const char* kScene = R"({"objects": [{"name": "Root", "children": [
        {"include": "levels/lazy.json", "name": "Lazy", "lazy": true},
        {"name": "Watcher", "components": [{"type": "Probe", "label": "W", "target": "Root/Lazy/Inner",
            "onPing": [{"target": "Root/Lazy/Inner", "method": "SetActive", "arg": false},
                       {"target": "Root/Lazy/Inner", "component": "Probe", "method": "PingInt", "arg": 7}]}]}]}]})";
    // Looks the object up afresh at each call and dereferences the result, so use it only while
    // the object exists. The same goes for watcher().
    engine::GameObject& lazy() { return *w.world->findByPath("Root/Lazy"); }
    Probe& watcher() { return *w.world->findByPath("Root/Watcher")->getComponent<Probe>(); }
};

TEST_F(LazyIncludes, ThePlaceholderIsBuiltOnItsFirstActivationAndReferencesIntoItResolveThen) {
    ASSERT_EQ(load(kScene), "");
    EXPECT_FALSE(lazy().activeSelf());
    // The placeholder is a real object under its own name, so paths to it work, but it holds no
    // children or components until it is built.
    EXPECT_EQ(lazy().childCount(), 0u);
    EXPECT_TRUE(lazy().components().empty());
    // A reference that waits reads as null, just as an unset one does.
    EXPECT_EQ(watcher().target.get(), nullptr);
    Probe::journal().clear();
    watcher().FirePing();  // its calls wait for the content: nothing happens, nothing is reported
    EXPECT_TRUE(Probe::journal().empty());
    EXPECT_TRUE(w.console.lines().empty());

    // The build happens inside this call: the next line already finds the content.
    lazy().setActive(true);
    engine::GameObject* inner = w.world->findByPath("Root/Lazy/Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->tag(), "Hair");  // the file's imports are in use
    EXPECT_EQ(lazy().getComponent<Probe>()->target.get(), w.world->findByPath("Root/Watcher"));  // out of the file
    EXPECT_EQ(watcher().target.get(), inner);  // into the file, resolved once it was built
    // The parent's hooks run before the child's. No PingInt stands here, so the calls fired before
    // the build were dropped and not kept for later.
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"L.awake", "L.onEnable", "I.awake", "I.onEnable"}));
    watcher().FirePing();
    EXPECT_FALSE(inner->activeSelf());
    // Looks at the last entry alone, as the SetActive call before it may log the disabling of
    // Inner.
    EXPECT_EQ(Probe::journal().back(), "I.PingInt(7)");

    lazy().setActive(false);
    lazy().setActive(true);  // built once
    // A second build would have added another Inner.
    EXPECT_EQ(lazy().childCount(), 1u);
    EXPECT_TRUE(w.console.lines().empty());
}

TEST_F(LazyIncludes, AReferenceWhoseOwnerIsGoneBeforeTheBuildIsDropped) {
    ASSERT_EQ(load(kScene), "");
    watcher().destroy();
    // Lets a frame pass so that the watcher is really gone when the build comes to the references
    // that waited for it.
    w.frames(1);
    lazy().setActive(true);  // the watcher's fields are freed: writing them would be a use after free
    EXPECT_NE(w.world->findByPath("Root/Lazy/Inner"), nullptr);
    EXPECT_TRUE(w.console.lines().empty());
}

// The load can't judge a path into content that isn't there, so it succeeds, and the report comes
// with the build.
TEST_F(LazyIncludes, AReferenceThatFindsNothingOnceTheContentIsBuiltIsReported) {
    ASSERT_EQ(load(R"({"objects": [{"name": "Root", "children": [
        {"include": "levels/lazy.json", "name": "Lazy", "lazy": true},
        {"name": "Watcher", "components": [{"type": "Probe", "target": "Root/Lazy/Missing"}]}]}]})"),
              "");
    lazy().setActive(true);
    // The mistake is in the main file and not in the lazy one, so the content stays built and the
    // reference stays empty. The message names main.json accordingly.
    EXPECT_NE(w.world->findByPath("Root/Lazy/Inner"), nullptr);
    EXPECT_EQ(watcher().target.get(), nullptr);
    EXPECT_TRUE(
        w.console.has(in("scene '{dir}/main.json': object 'Root/Watcher': field 'Probe.target': no object at path "
                         "'Root/Lazy/Missing'")));
}

struct BrokenLazyFile {
    const char* what;
    const char* file;
    const char* message;  // {dir} stands for the scenes folder
};

class BrokenLazyFiles : public LazyIncludes, public ::testing::WithParamInterface<BrokenLazyFile> {};

// The load succeeds in these cases although the lazy file is broken, because its content isn't
// read until the activation. There is no caller to hand an error to by then, so it goes to the
// console.
TEST_P(BrokenLazyFiles, ReportAtActivationAndLeaveThePlaceholderEmpty) {
    ASSERT_EQ(load(R"({"objects": [{"name": "Root", "children": [
        {"include": ")" +
                   std::string(GetParam().file) + R"(", "name": "Lazy", "lazy": true}]}]})"),
              "");
    // Counted after the load, so the placeholder itself is included.
    const size_t before = w.world->objectCount();
    lazy().setActive(true);
    // A failed build doesn't undo the activation: the object is active, just empty.
    EXPECT_TRUE(lazy().activeInHierarchy());
    EXPECT_EQ(lazy().childCount(), 0u);
    EXPECT_TRUE(lazy().components().empty());
    // Defaults, though bad_inside.json asks for the tag "Variant", x = 3 and a scale of 2. The
    // build has to succeed as a whole before it touches the placeholder.
    EXPECT_EQ(lazy().tag(), "Untagged");
    EXPECT_EQ(lazy().transform().localPosition().x, 0.0f);
    EXPECT_EQ(lazy().transform().localScale().x, 1.0f);
    EXPECT_EQ(w.world->objectCount(), before);
    EXPECT_TRUE(Probe::journal().empty());
    // The streamed part runs only if the check fails, and then prints the console's lines to show
    // what was reported instead.
    EXPECT_TRUE(w.console.has(in(GetParam().message) + " ('Root/Lazy' stays empty)")) << [&] {
        std::string all;
        for (const auto& l : w.console.lines()) all += l.text + "\n";
        return all;
    }();
}

// The first two cases are valid scene files that break a rule of lazy includes: the placeholder
// takes on the file's root, so there must be exactly one, under the name the include gave.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenLazyFiles,
    ::testing::Values(
        BrokenLazyFile{"another root name", "levels/renamed.json",
                       "scene '{dir}/levels/renamed.json': object 'Root/Lazy': the file's root object must be named "
                       "'Lazy', as its include names it"},
        BrokenLazyFile{"two roots", "levels/two_roots.json",
                       "scene '{dir}/levels/two_roots.json': object 'Root/Lazy': a lazily included file holds exactly "
                       "one root object (not an include)"},
        BrokenLazyFile{"broken JSON", "levels/broken_json.json",
                       "scene '{dir}/levels/broken_json.json': malformed JSON at line 1, column 30"},
        BrokenLazyFile{"a reference inside that resolves nowhere", "levels/bad_inside.json",
                       "scene '{dir}/levels/bad_inside.json': object 'Root/Lazy/Bad': field 'Probe.target': no object "
                       "at path 'Nowhere/At/All'"}),
    caseName);

struct BrokenInclude {
    const char* what;
    const char* text;
    const char* message;  // {dir} stands for the scenes folder
};

class BrokenIncludes : public Includes, public ::testing::WithParamInterface<BrokenInclude> {};

TEST_P(BrokenIncludes, FailWithOneMessageAndLeaveNothingBehind) {
    // `{dir}` is filled in for the expected message only; the file texts name their includes
    // relative to the scenes folder.
    expectFailsCleanly([&] { return load(GetParam().text); }, in(GetParam().message));
}

// The file named first is the one that holds the bad entry, while the object path runs on across
// files, as in 'A/B' for a cycle found in the second file. An entry at the top level has no object
// to name. A lazy file has its path and presence checked at load, though its content is left for
// later.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenIncludes,
    ::testing::Values(
        BrokenInclude{"missing file", R"({"objects": [{"name": "R", "children": [{"include": "levels/none.json"}]}]})",
                      "scene '{dir}/main.json': object 'R': include 'levels/none.json': cannot read "
                      "'{dir}/levels/none.json': no such file"},
        BrokenInclude{"include cycle", R"({"objects": [{"include": "levels/cycle_a.json"}]})",
                      "scene '{dir}/levels/cycle_b.json': object 'A/B': include 'levels/cycle_a.json': files include "
                      "each other ({dir}/main.json -> {dir}/levels/cycle_a.json -> {dir}/levels/cycle_b.json -> "
                      "{dir}/levels/cycle_a.json)"},
        BrokenInclude{"including itself", R"({"objects": [{"include": "main.json"}]})",
                      "scene '{dir}/main.json': include 'main.json': files include each other ({dir}/main.json -> "
                      "{dir}/main.json)"},
        BrokenInclude{"import cycle", R"({"imports": ["levels/import_cycle.json"]})",
                      "scene '{dir}/levels/import_cycle.json': import 'levels/import_cycle.json': files include each "
                      "other ({dir}/main.json -> {dir}/levels/import_cycle.json -> {dir}/levels/import_cycle.json)"},
        BrokenInclude{"leaving the folder", R"({"objects": [{"include": "levels/../../x.json"}]})",
                      "scene '{dir}/main.json': include 'levels/../../x.json': must be a path inside the scenes "
                      "folder (no '..', not absolute)"},
        BrokenInclude{"absolute path", R"({"objects": [{"include": "/etc/x.json"}]})",
                      "scene '{dir}/main.json': include '/etc/x.json': must be a path inside the scenes folder (no "
                      "'..', not absolute)"},
        BrokenInclude{"not a scene file", R"({"objects": [{"include": "levels/parts.txt"}]})",
                      "scene '{dir}/main.json': include 'levels/parts.txt': must name a .json file"},
        BrokenInclude{"not a name", R"({"imports": [3]})",
                      "scene '{dir}/main.json': import must name a scene file (a string)"},
        BrokenInclude{"include with other keys", R"({"objects": [{"include": "levels/parts.json", "name": "P"}]})",
                      "scene '{dir}/main.json': an include entry holds only \"include\""},
        BrokenInclude{"lazy without a name", R"({"objects": [{"include": "levels/parts.json", "lazy": true}]})",
                      "scene '{dir}/main.json': a lazy include needs \"name\": the name of its file's root object, "
                      "without '/'"},
        BrokenInclude{"lazy false", R"({"objects": [{"include": "levels/parts.json", "name": "P", "lazy": false}]})",
                      "scene '{dir}/main.json': \"lazy\" must be true (leave it out to build the file with the "
                      "scene)"},
        BrokenInclude{"lazy with other keys",
                      R"({"objects": [{"include": "levels/parts.json", "name": "P", "lazy": true, "active": true}]})",
                      "scene '{dir}/main.json': a lazy include holds only \"include\", \"name\" and \"lazy\""},
        BrokenInclude{"lazy file missing",
                      R"({"objects": [{"name": "R", "children": [{"include": "levels/none.json", "name": "N",
                          "lazy": true}]}]})",
                      "scene '{dir}/main.json': object 'R/N': include 'levels/none.json': there is no file "
                      "'{dir}/levels/none.json'"},
        BrokenInclude{"lazy file leaving the folder",
                      R"({"objects": [{"include": "../x.json", "name": "N", "lazy": true}]})",
                      "scene '{dir}/main.json': object 'N': include '../x.json': must be a .json file inside the "
                      "scenes folder"},
        BrokenInclude{"error inside the included file",
                      R"({"objects": [{"name": "R", "children": [{"include": "levels/bad.json"}]}]})",
                      "scene '{dir}/levels/bad.json': object 'R/X': unknown component type 'Nope'"},
        BrokenInclude{"includer's templates stay its own",
                      R"({"templates": {"Outer": {"name": "O"}}, "objects": [{"include": "levels/uses_outer.json"}]})",
                      "scene '{dir}/levels/uses_outer.json': object 'Outer': unknown template 'Outer'"}),
    caseName);

}  // namespace
