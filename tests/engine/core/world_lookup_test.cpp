// The world's look-ups: a system per type made once per world (also from inside another's
// constructor) and torn down last-made first, and the objects bearing a tag, kept in hierarchy
// order however the scene changes between two questions.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/core/world_system.h"
#include "support/test_world.h"

namespace {

// Two checks share this file: systems are followed through a journal their constructors and
// destructors write to, and tag look-ups through a table of scene changes, each run in a fresh
// world. The journal is one static list for the whole program, so a test has to clear it before
// trusting what it reads.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

struct Inner : engine::WorldSystem {
    explicit Inner(engine::World&) { journal().push_back("make inner"); }
    ~Inner() override { journal().push_back("end inner"); }
};

struct Outer : engine::WorldSystem {
    // Inner is asked for in the initialiser list, before the body runs, so "make inner" is written
    // ahead of "make outer".
    explicit Outer(engine::World& w) : inner(&w.system<Inner>()) { journal().push_back("make outer"); }
    ~Outer() override { journal().push_back("end outer"); }
    Inner* inner;
};

TEST(WorldLookup, EachWorldMakesEachSystemOnceEvenFromAnotherSystemsConstructor) {
    journal().clear();
    {
        testing_support::TestWorld a, b;
        Outer& outer = a.world->system<Outer>();
        EXPECT_EQ(outer.inner, &a.world->system<Inner>());
        EXPECT_EQ(&outer, &a.world->system<Outer>());
        // This is the first time b is asked for Inner, so it adds the third journal entry, the
        // second "make inner". It has to run before the journal is compared.
        EXPECT_NE(&b.world->system<Inner>(), outer.inner);
        EXPECT_EQ(journal(), (std::vector<std::string>{"make inner", "make outer", "make inner"}));
        journal().clear();
        // World b is still alive here, so its own Inner adds no second "end inner" to the list.
        a.world.reset();
        EXPECT_EQ(journal(), (std::vector<std::string>{"end outer", "end inner"})) << "the last made goes first";
    }
}

TEST(WorldLookup, ObjectsBearingATagComeInHierarchyOrderAfterEveryKindOfChange) {
    using Names = std::vector<std::string>;
    struct Scene {
        engine::World& w;
        // The result is dereferenced unchecked, so a case may name only paths that exist in the
        // scene built below.
        engine::GameObject& obj(const std::string& path) { return *w.findByPath(path); }
    };
    const struct {
        const char* what;
        std::function<void(Scene&)> change;
        Names tagged;
    } cases[] = {
        {"as built", [](Scene&) {}, {"A", "A/A1", "B/B2", "C"}},
        {"one gives the tag up", [](Scene& s) { s.obj("A/A1").setTag("Other"); }, {"A", "B/B2", "C"}},
        {"one takes it, in the middle of the scene", [](Scene& s) { s.obj("B/B1").setTag("Hair"); },
         {"A", "A/A1", "B/B1", "B/B2", "C"}},
        {"a new object bearing it", [](Scene& s) { s.w.createObject("B3", &s.obj("B")).setTag("Hair"); },
         {"A", "A/A1", "B/B2", "B/B3", "C"}},
        {"one moved under another parent", [](Scene& s) { s.obj("C").setParent(&s.obj("A"), true); },
         {"A", "A/A1", "A/C", "B/B2"}},
        {"one destroyed", [](Scene& s) { s.obj("B/B2").destroy(); }, {"A", "A/A1", "C"}},
        {"an inactive one still counts", [](Scene& s) { s.obj("B").setActive(false); }, {"A", "A/A1", "B/B2", "C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestWorld t;
        engine::World& w = *t.world;
        Scene s{w};
        auto& a = w.createObject("A");
        a.setTag("Hair");
        w.createObject("A1", &a).setTag("Hair");
        auto& b = w.createObject("B");
        w.createObject("B1", &b);
        w.createObject("B2", &b).setTag("Hair");
        w.createObject("C").setTag("Hair");
        // If the world keeps this answer, a change it failed to notice would show up as a stale
        // list in the second question.
        w.objectsTagged("Hair");  // asked once before the change, as a player planning strokes does
        c.change(s);
        t.frames(1);  // destroys happen at the frame's end
        Names got;
        for (const engine::GameObject* o : w.objectsTagged("Hair")) got.push_back(o->path());
        EXPECT_EQ(got, c.tagged);
        EXPECT_TRUE(w.objectsTagged("Nobody").empty());
    }
}

}  // namespace
