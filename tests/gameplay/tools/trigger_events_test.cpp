// The event relay: enable, start, trigger entry and exit, disable; the tag filter, one wait per
// entry, waits that stand still at time scale 0 and end without firing on deactivation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/gameplay_test_support.h"
#include "gameplay/tools/trigger_events.h"
#include "support/test_world.h"

namespace {

using engine::Vec3;
using gameplay_test::object;
using testing_support::Probe;
using Journal = std::vector<std::string>;

std::string call(const std::string& word) {
    return R"([{"target": "Target", "component": "Probe", "method": "PingString", "arg": ")" + word + R"("}])";
}

// Two kinematic movers wait outside a 1 x 1 trigger zone at the origin: the tool tagged "Player"
// and a comb tagged "Comb".
std::string scene() {
    return R"({"objects": [
        {"name": "Target", "components": [{"type": "Probe", "label": "t"}]},
        {"name": "Zone", "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
            {"type": "TriggerEvents", "EnableTime": 0.25, "StartTime": 0.1, "TriggerTime": 0.5,
             "Enable": )" +
           call("enable") + R"(, "OnStart": )" + call("start") + R"(, "Trigger": )" + call("trigger") +
           R"(, "TriggerExit": )" + call("exit") + R"(, "Disable": )" + call("disable") + R"(}]},
        {"name": "Tool", "tag": "Player", "position": [5, 0], "components": [
            {"type": "BoxCollider2D", "size": [0.2, 0.2]}, {"type": "Rigidbody2D", "bodyType": "Kinematic"}]},
        {"name": "Comb", "tag": "Comb", "position": [-5, 0], "components": [
            {"type": "BoxCollider2D", "size": [0.2, 0.2]}, {"type": "Rigidbody2D", "bodyType": "Kinematic"}]}]})";
}

Journal pings() {
    Journal out;
    for (const std::string& e : Probe::journal())
        if (e.find("PingString") != std::string::npos) out.push_back(e);
    return out;
}

class TriggerRelay : public ::testing::Test {
protected:
    void SetUp() override {
        Probe::journal().clear();
        ASSERT_EQ(w.loadText(scene()), "");
        // Past the enable and start events.
        w.runFor(0.5);
        Probe::journal().clear();
    }
    engine::World& world() { return *w.world; }
    void place(const std::string& name, Vec3 at) { object(world(), name).transform().setPosition(at); }
    /// The bound calls that reached the target (not its own lifecycle).
    static Journal journal() { return pings(); }

    testing_support::TestWorld w{gameplay_test::registerTypes};
};

TEST_F(TriggerRelay, EnableAndStartFireAfterTheirDelays) {
    Probe::journal().clear();
    testing_support::TestWorld fresh{gameplay_test::registerTypes};
    ASSERT_EQ(fresh.loadText(scene()), "");
    fresh.runFor(0.09);
    EXPECT_EQ(journal(), Journal{});
    fresh.runFor(0.05);
    EXPECT_EQ(journal(), (Journal{"t.PingString(start)"}));
    fresh.runFor(0.15);
    EXPECT_EQ(journal(), (Journal{"t.PingString(start)", "t.PingString(enable)"}));
    fresh.runFor(2.0);
    EXPECT_EQ(journal().size(), 2u) << "each fires once per enabling / first frame";
}

TEST_F(TriggerRelay, OnlyObjectsWithTheTagTriggerOrLeave) {
    place("Comb", {0, 0, 0});
    w.runFor(1.0);
    place("Comb", {-5, 0, 0});
    w.frames(1);
    EXPECT_EQ(journal(), Journal{}) << "the comb bears another tag";

    place("Tool", {0, 0, 0});
    w.runFor(0.45);
    EXPECT_EQ(journal(), Journal{});
    w.runFor(0.1);
    EXPECT_EQ(journal(), (Journal{"t.PingString(trigger)"}));
    place("Tool", {5, 0, 0});
    w.frames(1);
    EXPECT_EQ(journal(), (Journal{"t.PingString(trigger)", "t.PingString(exit)"})) << "the exit fires at once";
}

TEST_F(TriggerRelay, EveryEntryWaitsOnItsOwn) {
    // In, out and in again within the trigger time: two triggers, 0.2 s apart.
    place("Tool", {0, 0, 0});
    w.runFor(0.1);
    place("Tool", {5, 0, 0});
    w.runFor(0.1);
    place("Tool", {0, 0, 0});
    w.runFor(0.35);
    EXPECT_EQ(journal(), (Journal{"t.PingString(exit)", "t.PingString(trigger)"}));
    w.runFor(0.2);
    EXPECT_EQ(journal(), (Journal{"t.PingString(exit)", "t.PingString(trigger)", "t.PingString(trigger)"}));
}

TEST_F(TriggerRelay, WaitsStandStillWhileTheGameIsPaused) {
    place("Tool", {0, 0, 0});
    w.runFor(0.2);
    world().setTimeScale(0.0f);
    w.runFor(3.0);
    EXPECT_EQ(journal(), Journal{});
    world().setTimeScale(1.0f);
    w.runFor(0.25);
    EXPECT_EQ(journal(), Journal{});
    w.runFor(0.1);
    EXPECT_EQ(journal(), (Journal{"t.PingString(trigger)"}));
}

TEST_F(TriggerRelay, DeactivatingEndsPendingWaitsWithoutFiring) {
    place("Tool", {0, 0, 0});
    w.runFor(0.2);
    engine::GameObject& zone = object(world(), "Zone");
    zone.setActive(false);
    EXPECT_EQ(journal(), (Journal{"t.PingString(disable)"})) << "the disable fires at once";
    w.runFor(1.0);
    zone.setActive(true);
    w.runFor(1.0);
    // Back on, the tool inside enters again and enabling waits again; the old wait stays gone.
    EXPECT_EQ(journal(), (Journal{"t.PingString(disable)", "t.PingString(enable)", "t.PingString(trigger)"}));
}

TEST_F(TriggerRelay, AWaitOfZeroLastsUntilTheNextFrame) {
    object(world(), "Zone").getComponent<gameplay::TriggerEvents>()->TriggerTime = 0.0f;
    place("Tool", {0, 0, 0});
    w.frames(1);
    EXPECT_EQ(journal(), Journal{});
    w.frames(1);
    EXPECT_EQ(journal(), (Journal{"t.PingString(trigger)"}));
}

}  // namespace
