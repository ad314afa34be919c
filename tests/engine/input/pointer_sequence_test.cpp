// What the pressed object hears, frame by frame: down, a drag every held frame, up, and a click
// only for a release over the same object.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/pointer_input.h"
#include "engine/input/pointer_log.h"
#include "engine/physics/collider_2d.h"
#include "support/test_world.h"

namespace {

using input_test::PointerLog;
using Journal = std::vector<std::string>;

// Under and Tool overlap at the origin (Tool on top, grabbed by its collider); Side stands apart.
constexpr const char* kScene = R"({"objects": [
    {"name": "Under", "components": [{"type": "Image", "size": [2, 2]}, {"type": "PointerLog"}]},
    {"name": "Tool", "components": [{"type": "Image", "size": [2, 2]}, {"type": "BoxCollider2D", "size": [2, 2]},
                                    {"type": "PointerLog"}]},
    {"name": "Side", "position": [5, 0], "components": [{"type": "Image", "size": [2, 2]}, {"type": "PointerLog"}]}
]})";

// Gives each test a new world with the scene above and a small step language to drive it. The
// input calls only queue; the "frame" step is what makes them take effect, so steps with no frame
// between them are handled together.
class PointerSequence : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is static and outlives the world, so entries from an earlier test would
        // otherwise still be in it.
        PointerLog::journal().clear();
        ASSERT_EQ(w.loadText(kScene), "");
        w.frames(1);
    }
    engine::Vec2 px(float x, float y) { return pointer().worldToScreen({x, y, 0}); }
    engine::PointerInput& pointer() { return w.world->system<engine::PointerInput>(); }
    // Looks the object up afresh and dereferences it unchecked, so it may be called only while
    // Tool exists. The "activate" step relies on the look-up finding an inactive object as well.
    engine::GameObject& tool() { return *w.world->findByPath("Tool"); }

    /// Runs steps such as "press 0 0", "move 5 0", "release", "frame" (world units for points).
    void run(const std::string& steps) {
        std::istringstream in(steps);
        for (std::string op; in >> op;) {
            float x = 0, y = 0;
            // Only these two steps are followed by numbers. A coordinate after any other step
            // would be read as the next step and fail as unknown.
            if (op == "press" || op == "move") in >> x >> y;
            if (op == "press")
                pointer().press(px(x, y));
            else if (op == "move")
                pointer().moveTo(px(x, y));
            else if (op == "release")
                pointer().release();
            else if (op == "frame")
                w.frames(1);
            else if (op == "nocollider")
                tool().getComponent<engine::Collider2D>()->setEnabled(false);
            else if (op == "destroy")
                tool().destroy();
            else if (op == "deactivate")
                tool().setActive(false);
            else if (op == "activate")
                tool().setActive(true);
            else
                FAIL() << "unknown step " << op;
        }
    }

    // PointerLog is registered as the world is built, because the scene loaded in SetUp names that
    // type.
    testing_support::TestWorld w{input_test::registerPointerLog};
};

struct SequenceCase {
    const char* name;
    const char* steps;
    Journal expected;
};

// The frame that handles a press reports down and no drag. In the first case three held frames
// therefore give one down and two drags, and the release frame adds up and click without another
// drag, since the pointer did not move. When a move and a release share a frame, as in the third
// case, the move still gives its drag before the up.
const SequenceCase kSequences[] = {
    {"HeldFramesReportDragsEvenWithoutMoving",
     "press 0 0 frame frame frame release frame",
     {"Tool.down", "Tool.drag", "Tool.drag", "Tool.up", "Tool.click"}},
    {"ReleaseOverAnotherObjectIsNoClick",
     "press 0 0 frame move 5 0 frame release frame",
     {"Tool.down", "Tool.drag", "Tool.up"}},
    {"MoveAndReleaseInOneFrameReportTheLastDragFirst",
     "press 0 0 frame move 0.5 0 release frame",
     {"Tool.down", "Tool.drag", "Tool.up", "Tool.click"}},
    {"PressAndReleaseInOneFrameIsAClick", "press 0 0 release frame", {"Tool.down", "Tool.up", "Tool.click"}},
    {"PressOnNothingReachesNobody", "press 8 4 frame frame release frame", {}},
    {"ReleaseWithoutPressIsIgnored", "release frame", {}},
    {"SecondPressReleasesTheFirstWithoutClick",
     "press 0 0 frame press 5 0 frame release frame",
     {"Tool.down", "Tool.up", "Side.down", "Side.up", "Side.click"}},
    {"DisabledColliderPassesThePressBelow",
     "nocollider press 0 0 frame frame release frame",
     {"Under.down", "Under.drag", "Under.up", "Under.click"}},
    {"DestroyedWhileHeldHearsNothingMore", "press 0 0 frame destroy frame frame release frame", {"Tool.down"}},
    {"DeactivatedWhileHeldHearsNothingMoreEvenWhenBack",
     "press 0 0 frame deactivate frame activate frame release frame",
     {"Tool.down"}},
};

// The parameter comes in through a separate interface, so the plain fixture can also serve the
// tests below that take none.
class PointerSequences : public PointerSequence, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(PointerSequences, Journal) {
    // An unknown step leaves run() only; the test is marked as failed but still goes on to compare
    // the journal.
    run(GetParam().steps);
    EXPECT_EQ(PointerLog::journal(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PointerSequences, ::testing::ValuesIn(kSequences),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PointerSequence, EventsWaitForTheNextFrameAndStateFollows) {
    pointer().press(px(0, 0));
    EXPECT_FALSE(pointer().isPointerDown());
    EXPECT_TRUE(PointerLog::journal().empty());
    w.frames(1);
    EXPECT_TRUE(pointer().isPointerDown());
    EXPECT_EQ(pointer().pressedObject(), &tool());
    EXPECT_EQ(pointer().pointerPosition(), px(0, 0));

    // The removal is complete once the frame has run, so from here on tool() must not be called.
    tool().destroy();
    w.frames(1);
    EXPECT_TRUE(pointer().isPointerDown()) << "the pointer is still held, it just reaches nobody";
    EXPECT_EQ(pointer().pressedObject(), nullptr);
    pointer().release();
    w.frames(1);
    EXPECT_FALSE(pointer().isPointerDown());
}

// The move of 1 by 0.5 units arrives as 100 by 50 pixels, and with follow set the tool ends at
// that same world point.
TEST_F(PointerSequence, DragCarriesTheMovementAndTheWorldPoint) {
    tool().getComponent<PointerLog>()->follow = true;
    run("press 0 0 frame move 1 0.5 frame");
    const auto* log = tool().getComponent<PointerLog>();
    EXPECT_EQ(log->lastDelta, (engine::Vec2{100, 50}));
    EXPECT_NEAR(tool().transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(tool().transform().position().y, 0.5f, 1e-5f);
    run("frame");
    EXPECT_EQ(log->lastDelta, (engine::Vec2{0, 0}));
    // The press frame gives no drag, the move frame gives one and the idle frame another, whose
    // movement is zero.
    EXPECT_EQ(log->drags, 2);
}

// The three named targets have no picture or collider of their own, so they can hear of the press
// only through the relay's calls. This test does not use the fixture and has to clear the journal
// itself.
TEST(PointerEventRelay, ForwardsDownUpAndClickToBoundCalls) {
    PointerLog::journal().clear();
    testing_support::TestWorld w(input_test::registerPointerLog);
    ASSERT_EQ(w.loadText(R"({"objects": [
        {"name": "Down", "components": [{"type": "PointerLog"}]},
        {"name": "Up", "components": [{"type": "PointerLog"}]},
        {"name": "Click", "components": [{"type": "PointerLog"}]},
        {"name": "Scissors", "components": [{"type": "Image"}, {"type": "PointerEventRelay",
            "onPointerDown": [{"target": "Down", "component": "PointerLog", "method": "Ping"}],
            "onPointerUp": [{"target": "Up", "component": "PointerLog", "method": "Ping"}],
            "onClick": [{"target": "Click", "component": "PointerLog", "method": "Ping"}]}]}]})"),
              "");
    auto& pointer = w.world->system<engine::PointerInput>();
    pointer.press(pointer.worldToScreen({0, 0, 0}));
    // The second frame holds the pointer still; a single Ping shows that the down call is not
    // repeated while it is held.
    w.frames(2);
    EXPECT_EQ(PointerLog::journal(), (Journal{"Down.Ping"}));
    pointer.release();
    w.frames(1);
    EXPECT_EQ(PointerLog::journal(), (Journal{"Down.Ping", "Up.Ping", "Click.Ping"}));
}

}  // namespace
