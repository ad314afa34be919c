// Trigger notifications: when pairs enter, stay and exit, who hears of it and in which order.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/physics_2d.h"
#include "physics_test_support.h"
#include "support/test_world.h"

using engine::GameObject;
using engine::Vec2;
using physics_test::makeBox;
using physics_test::TriggerRecorder;
using testing_support::TestWorld;
using Journal = std::vector<std::string>;

namespace {

class PhysicsTriggers : public ::testing::Test {
protected:
    void SetUp() override { TriggerRecorder::journal().clear(); }
    TestWorld w{physics_test::registerTriggerRecorder};
    engine::World& world() { return *w.world; }
    engine::Physics2D& physics() { return world().system<engine::Physics2D>(); }
    static Journal& journal() { return TriggerRecorder::journal(); }

    /// A small solid tip on a kinematic tool, the way a pointer-driven tool is built.
    GameObject& tool(Vec2 at, const std::string& name = "Tip") {
        GameObject& t = makeBox(world(), name, at, {0.2f, 0.2f}, false);
        physics_test::addKinematicBody(t);
        return t;
    }
};

// ---- movement cases ---------------------------------------------------------------------------

struct MotionCase {
    const char* name;
    float hairRotation;    // degrees about z
    Vec2 hairParentScale;  // the hair box hangs under a parent with this scale
    bool tipOnChild;       // the collider sits on a child of the moved tool, 0.5 to its right
    Vec2 start;            // where the tip is in frame 1
    Vec2 step;             // how far it moves before each later frame
    int frames;
    int enterFrame;  // 0: never
    int exitFrame;   // 0: never (within `frames`)
};

// The hair is a 1 x 1 trigger at the origin; the tip is 0.2 x 0.2.
const MotionCase kMotionCases[] = {
    // Overlap while |x| <= 0.6: frames 7 (x = -0.5) to 11 (x = 0.5).
    {"PassThrough", 0.0f, {1, 1}, false, {-2.0f, 0.0f}, {0.25f, 0.0f}, 16, 7, 12},
    // The 45-degree diamond reaches y = 0.707; a tip with its bottom at 0.69 clips the corner only
    // while |x| <= 0.117: frames 18 (x = -0.1) to 22 (x = 0.1).
    {"GrazeRotatedCorner", 45.0f, {1, 1}, false, {-0.95f, 0.79f}, {0.05f, 0.0f}, 30, 18, 23},
    // Sliding along the diamond's upper-right edge 0.14 away: inside its bounding box, never touching.
    {"NearMissRotatedEdge", 45.0f, {1, 1}, false, {0.3f, 0.8f}, {0.05f, -0.05f}, 10, 0, 0},
    // Made on top of the hair: enter in the first frame, then only stays.
    {"StartOverlapping", 0.0f, {1, 1}, false, {0.3f, 0.2f}, {0.0f, 0.0f}, 5, 1, 0},
    // Parent scale (2, 0.5) makes the hair 2 x 0.5: a tip at x = 0.9 coming down overlaps while
    // |y| <= 0.35: frames 7 (y = 0.28) to 12 (y = -0.32).
    {"ScaledParent", 0.0f, {2.0f, 0.5f}, false, {0.9f, 1.0f}, {0.0f, -0.12f}, 14, 7, 13},
    // The same pass as PassThrough, by moving the tool whose child carries the collider.
    {"ChildUnderMovingTool", 0.0f, {1, 1}, true, {-2.5f, 0.0f}, {0.25f, 0.0f}, 16, 7, 12},
};

class PhysicsTriggerMotion : public PhysicsTriggers, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(PhysicsTriggerMotion, EnterStaysAndExitReachBothSidesInFrameOrder) {
    const MotionCase& c = GetParam();
    GameObject& head = world().createObject("Head");
    head.transform().setLocalScale({c.hairParentScale.x, c.hairParentScale.y, 1.0f});
    GameObject& hair = makeBox(world(), "Hair", {0, 0}, {1, 1}, true, &head);
    hair.transform().setLocalEulerAngles({0, 0, c.hairRotation});

    GameObject* moved = nullptr;
    if (c.tipOnChild) {
        moved = &world().createObject("Tool");
        physics_test::addKinematicBody(*moved);
        makeBox(world(), "Tip", {0.5f, 0.0f}, {0.2f, 0.2f}, false, moved);
    } else {
        moved = &tool({0, 0});
    }
    for (int f = 1; f <= c.frames; ++f) {
        const Vec2 p = c.start + c.step * static_cast<float>(f - 1);
        moved->transform().setLocalPosition({p.x, p.y, 0.0f});
        w.frames(1);
    }

    Journal expected;
    const int last = c.exitFrame ? c.exitFrame : c.frames;
    for (int f = c.enterFrame; c.enterFrame && f <= last; ++f) {
        const char* what = f == c.enterFrame ? "enter" : f == c.exitFrame ? "exit" : "stay";
        expected.push_back(std::to_string(f) + " Hair." + what + "(Tip)");
        expected.push_back(std::to_string(f) + " Tip." + what + "(Hair)");
    }
    EXPECT_EQ(journal(), expected);
    EXPECT_EQ(physics().pairCount(), c.enterFrame && !c.exitFrame ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsTriggerMotion, ::testing::ValuesIn(kMotionCases),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- who pairs ----------------------------------------------------------------------------------

TEST_F(PhysicsTriggers, CollidersWithoutAMovingBodyNeverPair) {
    // Resting hair overlapping each other, a solid comb resting on them: nothing to report.
    makeBox(world(), "HairA", {0, 0}, {1, 1}, true);
    makeBox(world(), "HairB", {0.3f, 0}, {1, 1}, true);
    makeBox(world(), "Comb", {0.1f, 0}, {1, 1}, false);
    // A static body counts as no body; two solid colliders never make a trigger pair.
    GameObject& stone = makeBox(world(), "Stone", {0, 0.2f}, {1, 1}, true);
    stone.addComponent<engine::Rigidbody2D>()->setBodyType(engine::BodyType2D::Static);
    GameObject& solid = makeBox(world(), "Solid", {5, 0}, {1, 1}, false);
    physics_test::addKinematicBody(solid);
    makeBox(world(), "Wall", {5.2f, 0}, {1, 1}, false);
    w.frames(3);
    EXPECT_EQ(journal(), Journal{});
    EXPECT_EQ(physics().pairCount(), 0u);
}

TEST_F(PhysicsTriggers, LayerMasksDecideWhoMayPair) {
    // A tool's grab area (mask 0) over a trigger never pairs; its tip on layer 1 pairs only with
    // colliders whose mask holds layer 1.
    GameObject& grab = makeBox(world(), "Grab", {0, 0}, {3, 3}, false);
    physics_test::addKinematicBody(grab);
    grab.getComponent<engine::BoxCollider2D>()->layerMask = 0;
    GameObject& tip = makeBox(world(), "Tip", {0, 0}, {1, 1}, true);
    physics_test::addKinematicBody(tip);
    tip.getComponent<engine::BoxCollider2D>()->layer = 1;
    makeBox(world(), "Hair", {0, 0}, {0.2f, 0.2f}, true);
    GameObject& blind = makeBox(world(), "Blind", {0.1f, 0}, {0.2f, 0.2f}, true);
    blind.getComponent<engine::BoxCollider2D>()->layerMask = ~(1 << 1);
    w.frames(1);
    EXPECT_EQ(physics().pairCount(), 1u);  // only Tip with Hair
}

TEST_F(PhysicsTriggers, EachNotificationReachesEveryActiveComponentOfBothObjects) {
    GameObject& hair = makeBox(world(), "Hair", {0, 0}, {1, 1}, true);
    hair.addComponent<TriggerRecorder>()->label = "Hair2";
    hair.addComponent<TriggerRecorder>()->label = "HairOff";
    hair.getComponents<TriggerRecorder>()[2]->setEnabled(false);
    tool({0.2f, 0});
    w.frames(1);
    EXPECT_EQ(journal(), (Journal{"1 Hair.enter(Tip)", "1 Hair2.enter(Tip)", "1 Tip.enter(Hair)"}));
}

TEST_F(PhysicsTriggers, NotificationsOfAFrameGoExitsThenEntersThenStaysInEnableOrder) {
    makeBox(world(), "Left", {-1, 0}, {1, 1}, true);
    makeBox(world(), "Mid", {0, 0}, {1, 1}, true);
    makeBox(world(), "Right", {1, 0}, {1, 1}, true);
    GameObject& tip = tool({-0.8f, 0});
    w.frames(1);
    journal().clear();
    // From Left alone to Mid and Right, then rest there.
    tip.transform().setLocalPosition({0.55f, 0, 0});
    w.frames(2);
    EXPECT_EQ(journal(), (Journal{"2 Left.exit(Tip)", "2 Tip.exit(Left)", "2 Mid.enter(Tip)", "2 Tip.enter(Mid)",
                                  "2 Right.enter(Tip)", "2 Tip.enter(Right)", "3 Mid.stay(Tip)", "3 Tip.stay(Mid)",
                                  "3 Right.stay(Tip)", "3 Tip.stay(Right)"}));
}

TEST_F(PhysicsTriggers, ShapeChangesWithoutMovementAreTestedAfterShapeChanged) {
    GameObject& hair = makeBox(world(), "Hair", {0, 0}, {1, 1}, true);
    tool({1.0f, 0});
    w.frames(1);
    ASSERT_EQ(journal(), Journal{});
    auto* box = hair.getComponent<engine::BoxCollider2D>();
    box->size = {3, 1};
    box->shapeChanged();
    w.frames(1);
    box->isTrigger = false;  // solid against solid: the pair ends
    box->shapeChanged();
    w.frames(1);
    EXPECT_EQ(journal(), (Journal{"2 Hair.enter(Tip)", "2 Tip.enter(Hair)", "3 Hair.exit(Tip)", "3 Tip.exit(Hair)"}));
}

TEST_F(PhysicsTriggers, AddingAndRemovingABodyStartsAndEndsPairs) {
    makeBox(world(), "HairA", {0, 0}, {1, 1}, true);
    GameObject& plucked = makeBox(world(), "HairB", {0.3f, 0}, {1, 1}, true);
    w.frames(1);
    auto& rb = physics_test::addKinematicBody(plucked);
    w.frames(1);
    rb.destroy();
    w.frames(2);
    EXPECT_EQ(journal(), (Journal{"2 HairA.enter(HairB)", "2 HairB.enter(HairA)", "3 HairA.stay(HairB)",
                                  "3 HairB.stay(HairA)", "4 HairA.exit(HairB)", "4 HairB.exit(HairA)"}));
}

// ---- ending pairs without movement ---------------------------------------------------------------

struct EndCase {
    const char* name;
    std::function<void(GameObject& hair)> end;
    bool hairHearsExit;  // the hair's own components are still active when the pair ends
    int exitFrame;       // destroys take effect at the end of the frame they are asked in
};

const EndCase kEndCases[] = {
    {"DisableCollider", [](GameObject& h) { h.getComponent<engine::BoxCollider2D>()->setEnabled(false); }, true, 2},
    {"DeactivateObject", [](GameObject& h) { h.setActive(false); }, false, 2},
    {"DeactivateParent", [](GameObject& h) { h.parent()->setActive(false); }, false, 2},
    {"DestroyCollider", [](GameObject& h) { h.getComponent<engine::BoxCollider2D>()->destroy(); }, true, 3},
    {"DestroyObject", [](GameObject& h) { h.destroy(); }, false, 3},
};

class PhysicsTriggerEnd : public PhysicsTriggers, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PhysicsTriggerEnd, EndingOneSideMidOverlapRaisesExitAtOnceAndNothingAfter) {
    const EndCase& c = GetParam();
    GameObject& head = world().createObject("Head");
    GameObject& hair = makeBox(world(), "Hair", {0, 0}, {1, 1}, true, &head);
    tool({0.2f, 0});
    w.frames(2);
    journal().clear();
    c.end(hair);  // between frames 2 and 3: "now" is still frame 2
    Journal expected;
    if (c.exitFrame == 3) {
        w.frames(1);  // the destroy happens at the end of frame 3, after its stay
        expected = {"3 Hair.stay(Tip)", "3 Tip.stay(Hair)"};
    }
    if (c.hairHearsExit) expected.push_back(std::to_string(c.exitFrame) + " Hair.exit(Tip)");
    expected.push_back(std::to_string(c.exitFrame) + " Tip.exit(Hair)");
    EXPECT_EQ(journal(), expected);
    EXPECT_EQ(physics().pairCount(), 0u);
    journal().clear();
    w.frames(3);
    EXPECT_EQ(journal(), Journal{});
    EXPECT_TRUE(physics().overlapPoint({0.4f, 0.4f}).empty());  // the tip ends at 0.3: only the hair was there
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsTriggerEnd, ::testing::ValuesIn(kEndCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTriggers, DisabledColliderDoesNotTriggerAndReenablingEntersAgain) {
    GameObject& hair = makeBox(world(), "Hair", {0, 0}, {1, 1}, true);
    auto* box = hair.getComponent<engine::BoxCollider2D>();
    box->setEnabled(false);
    GameObject& tip = tool({-2, 0});
    for (int f = 0; f < 8; ++f) {
        tip.transform().setLocalPosition({-2.0f + 0.5f * static_cast<float>(f), 0, 0});
        w.frames(1);
    }
    EXPECT_EQ(journal(), Journal{});
    tip.transform().setLocalPosition({0, 0, 0});
    w.frames(1);
    box->setEnabled(true);  // counts as moved: the pair is found without anything moving
    w.frames(1);
    // Enabled again after the tip, the hair now comes second.
    EXPECT_EQ(journal(), (Journal{"10 Tip.enter(Hair)", "10 Hair.enter(Tip)"}));
}

// ---- many pairs, stays and who listens ----------------------------------------------------------

struct OrderCase {
    const char* name;
    bool tipEnabledFirst;  // otherwise the hairs come first
};

const OrderCase kOrderCases[] = {{"TipEnabledFirst", true}, {"HairsEnabledFirst", false}};

class PhysicsTriggerOrder : public PhysicsTriggers, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(PhysicsTriggerOrder, ManyPairsOfOneColliderGoOutInEnableOrderWhateverTheirPlaceOrSlot) {
    GameObject* tip = GetParam().tipEnabledFirst ? &tool({0, 0}) : nullptr;
    // Scattered along x, and two of them enabled again so that they come last and reuse slots.
    const float xs[] = {0.3f, -0.3f, 0.1f, -0.1f, 0.2f, -0.2f};
    std::vector<GameObject*> hairs;
    for (size_t i = 0; i < 6; ++i)
        hairs.push_back(&makeBox(world(), "H" + std::to_string(i), {xs[i], 0}, {0.1f, 0.1f}, true));
    for (size_t i : {2u, 4u}) hairs[i]->getComponent<engine::BoxCollider2D>()->setEnabled(false);
    for (size_t i : {4u, 2u}) hairs[i]->getComponent<engine::BoxCollider2D>()->setEnabled(true);
    if (!tip) tip = &tool({0, 0});
    tip->getComponent<engine::BoxCollider2D>()->size = {1, 1};
    tip->getComponent<engine::BoxCollider2D>()->shapeChanged();
    w.frames(2);
    tip->transform().setLocalPosition({-0.5f, 0, 0});  // leaves H0, H2 and H4
    w.frames(1);

    const std::vector<std::string> enableOrder = {"H0", "H1", "H3", "H5", "H4", "H2"};
    Journal expected;
    auto add = [&](int frame, const char* what, const std::string& hair) {
        const std::string f = std::to_string(frame) + " ";
        const std::string tipLine = f + "Tip." + what + "(" + hair + ")";
        const std::string hairLine = f + hair + "." + what + "(Tip)";
        expected.push_back(GetParam().tipEnabledFirst ? tipLine : hairLine);
        expected.push_back(GetParam().tipEnabledFirst ? hairLine : tipLine);
    };
    for (const auto& h : enableOrder) add(1, "enter", h);
    for (const auto& h : enableOrder) add(2, "stay", h);
    for (const auto& h : enableOrder)
        if (h == "H0" || h == "H2" || h == "H4") add(3, "exit", h);
    for (const auto& h : enableOrder)
        if (h == "H1" || h == "H3" || h == "H5") add(3, "stay", h);
    EXPECT_EQ(journal(), expected);
    EXPECT_EQ(physics().pairCount(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsTriggerOrder, ::testing::ValuesIn(kOrderCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTriggers, StaysReachOnlyObjectsThatListenIncludingOnesThatGainAListenerLater) {
    auto plain = [&](const std::string& name, Vec2 at) -> GameObject& {
        GameObject& o = world().createObject(name);
        o.transform().setLocalPosition({at.x, at.y, 0});
        o.addComponent<engine::BoxCollider2D>()->isTrigger = true;
        o.addComponent<physics_test::EnterExitRecorder>()->label = name;
        return o;
    };
    GameObject& hair = plain("Hair", {0, 0});
    GameObject& tip = plain("Tip", {0.2f, 0});
    physics_test::addKinematicBody(tip);
    w.frames(2);  // no one hears the stay of frame 2
    hair.addComponent<TriggerRecorder>()->label = "HairEar";
    w.frames(1);
    tip.addComponent<TriggerRecorder>()->label = "TipEar";
    w.frames(1);
    hair.getComponent<TriggerRecorder>()->destroy();  // gone at the end of frame 5, after its stay
    w.frames(2);
    tip.transform().setLocalPosition({5, 0, 0});
    w.frames(1);
    EXPECT_EQ(journal(),
              (Journal{"1 Hair.enter(Tip)", "1 Tip.enter(Hair)", "3 HairEar.stay(Tip)", "4 HairEar.stay(Tip)",
                       "4 TipEar.stay(Hair)", "5 HairEar.stay(Tip)", "5 TipEar.stay(Hair)", "6 TipEar.stay(Hair)",
                       "7 Hair.exit(Tip)", "7 Tip.exit(Hair)", "7 TipEar.exit(Hair)"}));
}

// Stay listeners are known by type at registration: physics never asks an object that has none.
class PrivateStay : public engine::Component {
public:
    static void bind(engine::TypeBuilder<PrivateStay>&) {}

private:
    void onTriggerStay2D(engine::Collider2D&) override {}
};
class InheritedStay : public TriggerRecorder {
public:
    static void bind(engine::TypeBuilder<InheritedStay>&) {}
};

TEST(PhysicsStayListeners, ATypeListensForStaysExactlyWhenItOrABaseOverridesTheHook) {
    engine::TypeRegistry registry;
    EXPECT_TRUE(registry.add<TriggerRecorder>("TriggerRecorder").usesTriggerStay);
    EXPECT_TRUE(registry.add<PrivateStay>("PrivateStay").usesTriggerStay);
    EXPECT_TRUE(registry.add<InheritedStay>("InheritedStay").usesTriggerStay);
    EXPECT_FALSE(registry.add<physics_test::EnterExitRecorder>("EnterExitRecorder").usesTriggerStay);
    EXPECT_FALSE(registry.add<engine::BoxCollider2D>("BoxCollider2D").usesTriggerStay);
}

// ---- hooks that change the world during delivery --------------------------------------------------

struct ReactionCase {
    const char* name;
    bool tipReacts;  // the tip's recorder reacts, otherwise each hair's does
    TriggerRecorder::Reaction reaction;
    Journal expected;
};

const ReactionCase kReactionCases[] = {
    // A hair cut off as the tip enters: the tip still hears the enter, then the exit.
    {"HairDeactivatesItself",
     false,
     TriggerRecorder::Reaction::DeactivateSelf,
     {"1 H1.enter(Tip)", "1 Tip.enter(H1)", "1 Tip.exit(H1)", "1 H2.enter(Tip)", "1 Tip.enter(H2)", "1 Tip.exit(H2)",
      "1 H3.enter(Tip)", "1 Tip.enter(H3)", "1 Tip.exit(H3)"}},
    {"TipDestroysEachHair",
     true,
     TriggerRecorder::Reaction::DestroyOther,
     {"1 H1.enter(Tip)", "1 Tip.enter(H1)", "1 H2.enter(Tip)", "1 Tip.enter(H2)", "1 H3.enter(Tip)", "1 Tip.enter(H3)",
      "1 Tip.exit(H1)", "1 Tip.exit(H2)", "1 Tip.exit(H3)"}},
    {"TipDisablesEachHairCollider",
     true,
     TriggerRecorder::Reaction::DisableOther,
     {"1 H1.enter(Tip)", "1 Tip.enter(H1)", "1 H1.exit(Tip)", "1 Tip.exit(H1)", "1 H2.enter(Tip)", "1 Tip.enter(H2)",
      "1 H2.exit(Tip)", "1 Tip.exit(H2)", "1 H3.enter(Tip)", "1 Tip.enter(H3)", "1 H3.exit(Tip)", "1 Tip.exit(H3)"}},
    // The tip goes away on its first enter: the pairs not yet announced vanish without a word.
    {"TipDeactivatesItself",
     true,
     TriggerRecorder::Reaction::DeactivateSelf,
     {"1 H1.enter(Tip)", "1 Tip.enter(H1)", "1 H1.exit(Tip)"}},
    {"HairDeactivatesTheTip", false, TriggerRecorder::Reaction::DeactivateOther, {"1 H1.enter(Tip)", "1 H1.exit(Tip)"}},
};

class PhysicsTriggerReaction : public PhysicsTriggers, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(PhysicsTriggerReaction, DeliveryCarriesOnConsistentlyWhenHooksChangeTheWorld) {
    const ReactionCase& c = GetParam();
    for (int i = 1; i <= 3; ++i) {
        GameObject& h = makeBox(world(), "H" + std::to_string(i), {0.1f * static_cast<float>(i), 0}, {1, 1}, true);
        if (!c.tipReacts) h.getComponent<TriggerRecorder>()->onEnter = c.reaction;
    }
    GameObject& tip = tool({0, 0});
    if (c.tipReacts) tip.getComponent<TriggerRecorder>()->onEnter = c.reaction;
    w.frames(3);
    EXPECT_EQ(journal(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsTriggerReaction, ::testing::ValuesIn(kReactionCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTriggers, AThrowingHookIsReportedAndTheOthersStillHear) {
    makeBox(world(), "Hair", {0, 0}, {1, 1}, true).getComponent<TriggerRecorder>()->onEnter =
        TriggerRecorder::Reaction::Throw;
    tool({0, 0});
    w.frames(1);
    EXPECT_TRUE(w.console.has("object 'Hair': TriggerRecorder.onTriggerEnter2D failed: snapped"));
    EXPECT_EQ(journal(), (Journal{"1 Hair.enter(Tip)", "1 Tip.enter(Hair)"}));
}

TEST_F(PhysicsTriggers, ATipGoneToNaNTouchesNothingUntilItComesBack) {
    makeBox(world(), "Hair", {0, 0}, {1, 1}, true);
    GameObject& tip = tool({0, 0});
    w.frames(1);
    tip.transform().setLocalPosition({std::nanf(""), 0, 0});
    w.frames(2);
    tip.transform().setLocalPosition({0.1f, 0, 0});
    w.frames(1);
    EXPECT_EQ(journal(), (Journal{"1 Hair.enter(Tip)", "1 Tip.enter(Hair)", "2 Hair.exit(Tip)", "2 Tip.exit(Hair)",
                                  "4 Hair.enter(Tip)", "4 Tip.enter(Hair)"}));
}

// ---- time -------------------------------------------------------------------------------------------

TEST_F(PhysicsTriggers, NothingIsReportedWhileTimeStandsStill) {
    makeBox(world(), "Hair", {0, 0}, {1, 1}, true);
    GameObject& tip = tool({-2, 0});
    w.frames(1);
    world().setTimeScale(0.0f);
    for (float x : {-1.0f, 0.0f, 0.3f, 1.0f, 0.0f}) {  // in, stays, out and back in again
        tip.transform().setLocalPosition({x, 0, 0});
        w.frames(1);
    }
    EXPECT_EQ(journal(), Journal{});
    EXPECT_EQ(physics().overlapPoint({0, 0}).size(), 2u);  // point queries follow the transforms
    world().setTimeScale(1.0f);
    w.frames(1);
    EXPECT_EQ(journal(), (Journal{"7 Hair.enter(Tip)", "7 Tip.enter(Hair)"}));
}

// ---- determinism ----------------------------------------------------------------------------------------

// A fixed-step scene: a kinematic comb sweeps a grid of hair, a plucked hair falls through it, and
// hairs the comb enters are cut (deactivated). Returns a hash of every notification and the final
// positions, and the number of notifications.
std::pair<uint64_t, size_t> runCombScene() {
    TriggerRecorder::journal().clear();
    TestWorld w{physics_test::registerTriggerRecorder};
    const std::string scene = R"({
        "templates": {"Hair": {"name": "Hair", "components": [
            {"type": "BoxCollider2D", "size": [0.3, 0.6], "isTrigger": true},
            {"type": "TriggerRecorder", "label": "hair"}]}},
        "objects": [
            {"name": "Head", "rotation": 10, "children": [
                {"template": "Hair", "repeat": {"count": 60, "name": "Hair_{i}",
                 "grid": {"origin": [-2, -1], "step": [0.4, 0.5], "columns": 10}}}]},
            {"name": "Comb", "position": [-3, 0.5, 0], "components": [
                {"type": "Rigidbody2D", "bodyType": "Kinematic", "velocity": [2.5, -0.5]},
                {"type": "BoxCollider2D", "size": [0.2, 1.5]},
                {"type": "TriggerRecorder", "label": "comb"}]},
            {"name": "Plucked", "position": [0.3, 2, 0], "rotation": 30, "components": [
                {"type": "Rigidbody2D", "gravityScale": 0.5, "angularVelocity": 90},
                {"type": "BoxCollider2D", "size": [0.3, 0.6], "isTrigger": true},
                {"type": "TriggerRecorder", "label": "plucked"}]}]})";
    EXPECT_EQ(w.loadText(scene), "");
    uint64_t hash = 1469598103934665603ull;
    size_t notifications = 0;
    auto mix = [&](const std::string& s) {
        for (char ch : s) hash = (hash ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
    };
    for (int f = 0; f < 150; ++f) {
        w.frames(1);
        for (const std::string& line : TriggerRecorder::journal()) mix(line);
        notifications += TriggerRecorder::journal().size();
        if (!TriggerRecorder::journal().empty() && f % 7 == 0)
            if (GameObject* hair = w.world->findByName("Hair_" + std::to_string(f % 60))) hair->setActive(false);
        TriggerRecorder::journal().clear();
    }
    for (const char* name : {"Comb", "Plucked"}) {
        const engine::Vec3 p = w.world->findByName(name)->transform().position();
        mix(std::to_string(p.x) + "," + std::to_string(p.y));
    }
    return {hash, notifications};
}

TEST(PhysicsReplay, AFixedStepSceneRunTwiceGivesTheSameNotificationsAndPositions) {
    const auto first = runCombScene();
    EXPECT_GT(first.second, 100u);  // the comb and the falling hair really went through the hair
    EXPECT_EQ(runCombScene(), first);
}

}  // namespace
