// Building scenes from files: templates, references, bound events, and the one message a broken
// file gives.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/scene/prefab.h"
#include "support/probe.h"
#include "support/test_world.h"

using testing_support::Probe;

namespace {

class SceneLoading : public ::testing::Test {
protected:
    void SetUp() override { Probe::journal().clear(); }
    testing_support::TestWorld w{testing_support::registerProbe};
};

TEST_F(SceneLoading, FieldsReferencesAndRelativePaths) {
    ASSERT_EQ(w.loadText(R"({"objects": [
        {"name": "Tool", "tag": "Player", "position": [1, 2], "rotation": 30, "scale": 2,
         "components": [{"type": "Probe", "label": "tool", "number": 7, "speed": 1.5, "flag": true,
                         "target": "./Tip", "targets": ["Face/Eye", "../Face", null]}],
         "children": [{"name": "Tip"}]},
        {"name": "Face", "children": [{"name": "Eye", "active": false}]}
    ]})"), "");
    engine::GameObject* tool = w.world->findByPath("Tool");
    auto* p = tool->getComponent<Probe>();
    EXPECT_EQ(tool->tag(), "Player");
    EXPECT_EQ(tool->transform().localPosition(), (engine::Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(tool->transform().localEulerAngles().z, 30.0f);
    EXPECT_EQ(tool->transform().localScale(), (engine::Vec3{2, 2, 2}));
    EXPECT_EQ(p->number, 7);
    EXPECT_FLOAT_EQ(p->speed, 1.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->target.get(), tool->findChild("Tip"));
    ASSERT_EQ(p->targets.size(), 3u);
    EXPECT_EQ(p->targets[0].get(), w.world->findByPath("Face/Eye"));
    EXPECT_EQ(p->targets[1].get(), w.world->findByPath("Face"));
    EXPECT_FALSE(p->targets[2]);
}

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
      ]}]})"), "");
    engine::GameObject* beard = w.world->findByPath("Beard");
    EXPECT_EQ(beard->childCount(), 253u);
    engine::GameObject* h = beard->findChild("Hair_51");
    ASSERT_NE(h, nullptr);
    EXPECT_NEAR(h->transform().localPosition().x, -4.9f, 1e-5f);
    EXPECT_NEAR(h->transform().localPosition().y, -0.2f, 1e-5f);
    EXPECT_EQ(h->tag(), "Hair");
    engine::GameObject* special = beard->findChild("Special");
    EXPECT_EQ(special->getComponent<Probe>()->number, 9);
    EXPECT_FLOAT_EQ(special->transform().localScale().y, 3.0f);
    EXPECT_EQ(beard->findChild("Side_1")->transform().localPosition(), (engine::Vec3{4, 1, 0}));
    EXPECT_EQ(beard->findChild("Hair_0")->getComponent<Probe>()->number, 1);  // the override stayed local
}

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
    ]})"), "");
    Probe::journal().clear();
    w.world->findByPath("Button")->getComponent<Probe>()->FirePing();
    // A call on a component of an inactive object still goes through, as a direct call would.
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"panel.PingInt(3)", "panel.PingString(hi)",
                                                          "panel.PingObject(Button)", "panel.onDisable",
                                                          "panel.Ping"}));
    EXPECT_FALSE(w.world->findByPath("Panel")->activeSelf());
}

TEST_F(SceneLoading, UpwardMessageReachesEveryAncestor) {
    ASSERT_EQ(w.loadText(R"({"objects": [
        {"name": "Level", "components": [{"type": "Probe", "label": "level"}], "children": [
            {"name": "Tool", "components": [{"type": "Probe", "label": "tool"}, {"type": "Probe", "label": "tool2"}],
             "children": [{"name": "Tip"}]}]}]})"), "");
    Probe::journal().clear();
    w.world->findByPath("Level/Tool/Tip")->sendMessageUpwards("Ping");
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"tool.Ping", "tool2.Ping", "level.Ping"}));
    w.world->findByPath("Level/Tool/Tip")->sendMessageUpwards("NoSuchMethod");
    EXPECT_TRUE(w.console.has("message 'NoSuchMethod' from 'Level/Tool/Tip' has no receiver"));
}

TEST_F(SceneLoading, PrefabsMakeFreshCopiesAtRunTime) {
    ASSERT_EQ(w.loadText(R"({
      "templates": {"Cut": {"name": "CutHair", "position": [0.5, 0], "scale": 0.5,
                            "components": [{"type": "Probe", "label": "cut", "target": "./Spark"}],
                            "children": [{"name": "Spark"}]}},
      "objects": [{"name": "Hair", "position": [3, 1], "components": [{"type": "Probe", "label": "hair", "effect": "Cut"}]}]
    })"), "");
    engine::GameObject* hair = w.world->findByPath("Hair");
    Probe::journal().clear();
    engine::GameObject* copy = engine::instantiate(*w.world, hair->getComponent<Probe>()->effect, hair);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), hair);
    EXPECT_EQ(copy->transform().localPosition(), (engine::Vec3{0.5f, 0, 0}));
    EXPECT_NEAR(copy->transform().position().x, 3.5f, 1e-5f);
    EXPECT_EQ(copy->getComponent<Probe>()->target.get(), copy->findChild("Spark"));
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"cut.awake", "cut.onEnable"}));
    engine::instantiate(*w.world, hair->getComponent<Probe>()->effect, hair);
    EXPECT_EQ(hair->childCount(), 2u);

    EXPECT_NE(w.loadText(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "effect": "Nope"}]}]})"), "");
    EXPECT_EQ(engine::instantiate(*w.world, engine::Prefab{}, hair), nullptr);
    EXPECT_TRUE(w.console.has("cannot make a copy of an empty template"));
}

struct BrokenCase {
    const char* what;
    const char* text;
    const char* message;
};

class BrokenScenes : public SceneLoading, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenScenes, FailWithOneMessageAndLeaveNothingBehind) {
    const size_t before = w.world->objectCount();
    EXPECT_EQ(w.loadText(GetParam().text, "broken.json"), GetParam().message);
    EXPECT_EQ(w.world->objectCount(), before);
    EXPECT_TRUE(Probe::journal().empty());  // no hook ran on anything of the broken file
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenScenes,
    ::testing::Values(
        BrokenCase{"malformed", "{\"objects\": [\n  {\"name\": \"A\",,}\n]}",
                   "scene 'broken.json': malformed JSON at line 2, column 16"},
        BrokenCase{"not an object", "[1, 2]", "scene 'broken.json': the file must hold a JSON object"},
        BrokenCase{"unknown top key", R"({"objcts": []})", "scene 'broken.json': unknown top-level key 'objcts'"},
        BrokenCase{"unknown component", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
                   "scene 'broken.json': object 'A/B': unknown component type 'Nope'"},
        BrokenCase{"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "nmber": 1}]}]})",
                   "scene 'broken.json': object 'A': field 'Probe.nmber': unknown field"},
        BrokenCase{"wrong type", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "number": 1.5}]}]})",
                   "scene 'broken.json': object 'A': field 'Probe.number': expected an integer, got a number"},
        BrokenCase{"wrong element type", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "targets": ["A", 3]}]}]})",
                   "scene 'broken.json': object 'A': field 'Probe.targets[1]': expected an object path, got an integer"},
        BrokenCase{"dangling reference", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "A/Missing"}]}]})",
                   "scene 'broken.json': object 'A': field 'Probe.target': no object at path 'A/Missing'"},
        BrokenCase{"unknown method", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "onPing": [{"target": "A", "component": "Probe", "method": "Pong"}]}]}]})",
                   "scene 'broken.json': object 'A': field 'Probe.onPing[0]': Probe has no method 'Pong'"},
        BrokenCase{"wrong argument", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "onPing": [{"target": "A", "component": "Probe", "method": "PingInt", "arg": "x"}]}]}]})",
                   "scene 'broken.json': object 'A': field 'Probe.onPing[0].arg': the method takes an int"},
        BrokenCase{"unknown template", R"({"objects": [{"template": "Hair"}]})",
                   "scene 'broken.json': object 'Hair': unknown template 'Hair'"},
        BrokenCase{"template cycle", R"({"templates": {"A": {"template": "B"}, "B": {"template": "A"}}, "objects": [{"template": "A"}]})",
                   "scene 'broken.json': object 'A': templates nest too deeply (a template uses itself?)"},
        BrokenCase{"missing name", R"({"objects": [{"components": []}]})",
                   "scene 'broken.json': object '?': every object needs a \"name\" (a non-empty string)"},
        BrokenCase{"bad position", R"({"objects": [{"name": "A", "position": [1]}]})",
                   "scene 'broken.json': object 'A': position: expected [x, y] or [x, y, z], got [1]"},
        BrokenCase{"too few positions", R"({"objects": [{"name": "A", "repeat": {"count": 3, "positions": [[0, 0]]}}]})",
                   "scene 'broken.json': object 'A': \"repeat\" has 3 copies but only 1 positions"}),
    [](const auto& param) {
        std::string n = param.param.what;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

}  // namespace
