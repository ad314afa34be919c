// The order in which the world calls component hooks.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "support/probe.h"
#include "support/test_world.h"

using testing_support::Probe;
using testing_support::TestWorld;
using Journal = std::vector<std::string>;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    // The journal is shared by all tests and outlives their worlds. The fixture's world is
    // destroyed after TearDown, so whatever it still writes then is dropped here, before the next
    // test.
    void SetUp() override { Probe::journal().clear(); }
    // The label for new probes is shared too, and probe() leaves its last one set.
    void TearDown() override { Probe::nextLabel() = "probe"; }
    TestWorld w{testing_support::registerProbe};

    // The label must be set before the component is added: on an active object addComponent wakes
    // the probe at once, and awake already writes its label to the journal.
    Probe& probe(engine::GameObject& o, const std::string& label) {
        Probe::nextLabel() = label;
        return *o.addComponent<Probe>();
    }
};

TEST_F(Lifecycle, SceneLoadWakesAndEnablesEveryObjectBeforeAnyStart) {
    ASSERT_EQ(w.loadText(R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "label": "A"}],
         "children": [{"name": "A1", "components": [{"type": "Probe", "label": "A1"}]}]},
        {"name": "B", "components": [{"type": "Probe", "label": "B"}, {"type": "Probe", "label": "B2"}]},
        {"name": "Off", "active": false, "components": [{"type": "Probe", "label": "Off"}]}
    ]})"),
              "");
    // Objects are taken depth first, parents before children, and components in their listed
    // order. Each component gets awake and onEnable together before the next one is woken, so A's
    // awake cannot rely on B's having run. The inactive object gets neither.
    EXPECT_EQ(Probe::journal(), (Journal{"A.awake", "A.onEnable", "A1.awake", "A1.onEnable", "B.awake", "B.onEnable",
                                         "B2.awake", "B2.onEnable"}));
    Probe::journal().clear();
    w.frames(1);
    // Start waits for the first frame, when every active component of the scene is already awake.
    EXPECT_EQ(Probe::journal(), (Journal{"A.start", "A1.start", "B.start", "B2.start"}));
}

TEST_F(Lifecycle, StartPrecedesFirstUpdateAndInactiveObjectsGetNothing) {
    auto& a = w.world->createObject("A");
    auto& p = probe(a, "A");
    p.logUpdates = true;
    auto& off = w.world->createObject("Off");
    // Deactivated before the probe is added; otherwise adding it would wake it at once.
    off.setActive(false);
    auto& q = probe(off, "Off");
    w.frames(2);
    EXPECT_EQ(Probe::journal(), (Journal{"A.awake", "A.onEnable", "A.start", "A.update", "A.update"}));
    // This probe does not log its updates, so the journal alone could not show that it got any;
    // the counter can.
    EXPECT_EQ(q.updates, 0);
}

TEST_F(Lifecycle, DeactivatingAnAncestorDisablesChildrenFirstAndReactivationDoesNotRestart) {
    auto& root = w.world->createObject("Root");
    auto& child = w.world->createObject("Child", &root);
    probe(root, "R");
    probe(child, "C");
    w.frames(1);
    Probe::journal().clear();

    root.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // A child keeps its own flag when an ancestor is switched off, which is why reactivating the
    // root brings it back without touching the child.
    EXPECT_TRUE(child.activeSelf());
    // Checked without running a frame: setActive calls the hooks before it returns. Disabling goes
    // from children to parents, enabling from parents to children.
    EXPECT_EQ(Probe::journal(), (Journal{"C.onDisable", "R.onDisable"}));
    Probe::journal().clear();

    root.setActive(true);
    // The frame gives a wrongly repeated start the chance to show up in the journal.
    w.frames(1);
    EXPECT_EQ(Probe::journal(), (Journal{"R.onEnable", "C.onEnable"}));
}

TEST_F(Lifecycle, ComponentAddedToInactiveObjectWakesOnActivation) {
    auto& o = w.world->createObject("O");
    o.setActive(false);
    probe(o, "P");
    EXPECT_TRUE(Probe::journal().empty());
    o.setActive(true);
    w.frames(1);
    EXPECT_EQ(Probe::journal(), (Journal{"P.awake", "P.onEnable", "P.start"}));
}

TEST_F(Lifecycle, DisabledBeforeFirstFrameStartsOnlyWhenEnabledAgain) {
    auto& o = w.world->createObject("O");
    auto& p = probe(o, "P");
    // Adding the probe has already woken and enabled it, so only start is outstanding. It stays
    // outstanding over both frames and comes in the first frame after enabling, while awake is not
    // repeated.
    p.setEnabled(false);
    w.frames(2);
    EXPECT_EQ(Probe::journal(), (Journal{"P.awake", "P.onEnable", "P.onDisable"}));
    p.setEnabled(true);
    w.frames(1);
    EXPECT_EQ(Probe::journal(), (Journal{"P.awake", "P.onEnable", "P.onDisable", "P.onEnable", "P.start"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    auto& o = w.world->createObject("O");
    auto& child = w.world->createObject("Child", &o);
    probe(o, "P");
    probe(child, "C");
    w.frames(1);
    Probe::journal().clear();
    // Watches the object without keeping it alive, so the test can see when it is really gone.
    const engine::ObjectRef ref(o);
    o.destroy();
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_TRUE(Probe::journal().empty());
    w.frames(1);
    EXPECT_FALSE(ref);
    // Two passes over the whole subtree, each with children first: everything is disabled before
    // anything is destroyed, so no onDestroy runs while a relative is still enabled.
    EXPECT_EQ(Probe::journal(), (Journal{"C.onDisable", "P.onDisable", "C.onDestroy", "P.onDestroy"}));
    EXPECT_EQ(w.world->findByPath("O"), nullptr);
}

TEST_F(Lifecycle, RemovingAComponentAtRunTime) {
    auto& o = w.world->createObject("O");
    auto& p = probe(o, "P");
    auto& q = probe(o, "Q");
    w.frames(1);
    Probe::journal().clear();
    const engine::ComponentRef<Probe> ref(&p);
    p.destroy();
    EXPECT_EQ(o.getComponent<Probe>(), &q);  // a component being destroyed is no longer found
    w.frames(1);
    EXPECT_FALSE(ref);
    // Q shares the object and gets no hook: removing one component leaves its neighbours alone.
    EXPECT_EQ(Probe::journal(), (Journal{"P.onDisable", "P.onDestroy"}));
    EXPECT_EQ(o.components().size(), 1u);
}

TEST_F(Lifecycle, FindByPathNameAndComponentQueries) {
    ASSERT_EQ(w.loadText(R"({"objects": [
        {"name": "Canvas", "children": [
            {"name": "Pause", "active": false, "children": [{"name": "Resume", "components": [{"type": "Probe"}]}]},
            {"name": "HUD", "components": [{"type": "Probe", "label": "hud"}]}]}
    ]})"),
              "");
    // Lookup by path also reaches inactive objects, unlike lookup by name.
    engine::GameObject* resume = w.world->findByPath("Canvas/Pause/Resume");
    ASSERT_NE(resume, nullptr);
    EXPECT_EQ(resume->path(), "Canvas/Pause/Resume");
    EXPECT_EQ(w.world->findByName("Resume"), nullptr);  // inactive objects are not found by name
    EXPECT_NE(w.world->findByName("HUD"), nullptr);
    EXPECT_EQ(w.world->findComponents<Probe>().size(), 1u);
    // The flag includes components on inactive objects, which adds the one on Resume.
    EXPECT_EQ(w.world->findComponents<Probe>(true).size(), 2u);
    engine::GameObject* canvas = w.world->findByPath("Canvas");
    // Pause comes before HUD but is inactive, so its subtree is passed over and the HUD's probe is
    // found.
    EXPECT_EQ(canvas->getComponentInChildren<Probe>()->label, "hud");
    // The search starts at the object itself: neither Pause nor Canvas has a probe, so the one
    // found is Resume's own, although Resume is inactive.
    EXPECT_NE(resume->getComponentInParent<Probe>(), nullptr);
    EXPECT_EQ(canvas->child(1)->name(), "HUD");
    EXPECT_EQ(canvas->child(7), nullptr);
    EXPECT_EQ(canvas->find("Pause/Resume"), resume);
}

TEST(WeakReferences, OutlivingTheirWorldReadAsEmpty) {
    // Declared outside the block so that both references outlive the first world.
    engine::ObjectRef kept;
    engine::ComponentRef<Probe> keptProbe;
    {
        TestWorld first{testing_support::registerProbe};
        auto& o = first.world->createObject("O");
        kept = engine::ObjectRef(o);
        keptProbe = o.addComponent<Probe>();
        EXPECT_TRUE(kept);
    }
    TestWorld second{testing_support::registerProbe};  // may reuse the same address
    second.world->createObject("P");
    EXPECT_FALSE(kept);
    EXPECT_FALSE(keptProbe);
}

TEST_F(Lifecycle, WorldTransformFollowsParents) {
    auto& parent = w.world->createObject("P");
    auto& child = w.world->createObject("C", &parent);
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 0, 90});
    parent.transform().setLocalScale({2, 2, 1});
    child.transform().setLocalPosition({1, 0, 0});
    // Scale applies first, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90
    // degrees to (0, 2) and moves by (10, 0) to (10, 2).
    const engine::Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 10.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    EXPECT_NEAR(child.transform().eulerAngles().z, 90.0f, 1e-4f);
    // Setting a world position runs the same steps backwards: (10, 4) less (10, 0) is (0, 4),
    // turned back by 90 degrees (4, 0), and halved (2, 0).
    child.transform().setPosition({10, 4, 0});
    EXPECT_NEAR(child.transform().localPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(child.transform().localPosition().y, 0.0f, 1e-5f);

    // Without a parent, local and world values are the same, so the scale of 2 that came from the
    // parent must move into the child's own local scale.
    child.setParent(nullptr);  // keeps its world placement
    EXPECT_NEAR(child.transform().position().y, 4.0f, 1e-5f);
    EXPECT_NEAR(child.transform().localScale().x, 2.0f, 1e-5f);
}

}  // namespace
