// A bound event invoked while its own calls change it: each invoke makes the calls the event had
// when it began, a nested invoke makes them all again, and changes count from the next invoke.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/reflect/bound_event.h"
#include "engine/reflect/type_builder.h"
#include "engine/reflect/type_registry.h"
#include "support/test_world.h"

namespace {

// A component whose bindable methods write what they did to a shared journal, and three of which
// also touch the event that is calling them. The event is a member, so a method can add to, clear
// or invoke it in the middle of its own invoke.
class Relay : public engine::Component {
public:
    // One static list serves every relay and test in the process and outlives their worlds, so a
    // test clears it right before the invoke it measures.
    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }
    static void bind(engine::TypeBuilder<Relay>& t) {
        t.method("Mark", &Relay::Mark);
        t.method("Grow", &Relay::Grow);
        t.method("Clear", &Relay::Clear);
        t.method("Reenter", &Relay::Reenter);
    }

    engine::BoundEvent event;
    int reentries = 0;

    void Mark(int n) { journal().push_back("mark " + std::to_string(n)); }
    void Grow() {
        journal().push_back("grow");
        event.add(*this, "Mark", 9);
    }
    void Clear() {
        journal().push_back("clear");
        event.clear();
    }
    void Reenter() {
        journal().push_back("reenter");
        // The counter lets only the first call re-enter. The nested invoke reaches this method
        // again with the count at 1 and goes on, where an unguarded call would recurse without
        // end. Nothing resets the count, so a second outer invoke runs straight through.
        if (reentries++ == 0) event.invoke();
    }
};

struct Case {
    const char* name;
    const char* middle;                      // the call between "Mark 1" and "Mark 2"
    std::vector<std::string> first, second;  // the journals of two invokes in a row
};

TEST(BoundEventInvoke, CallsThatChangeTheirOwnEventTakeEffectOnTheNextInvoke) {
    // In the re-entering case the nested invoke runs mark 1, reenter, mark 2 in full before the
    // outer one reaches its own mark 2, hence two of them at the end.
    const std::vector<Case> cases = {
        {"adding", "Grow", {"mark 1", "grow", "mark 2"}, {"mark 1", "grow", "mark 2", "mark 9"}},
        {"clearing", "Clear", {"mark 1", "clear", "mark 2"}, {}},
        {"re-entering",
         "Reenter",
         {"mark 1", "reenter", "mark 1", "reenter", "mark 2", "mark 2"},
         {"mark 1", "reenter", "mark 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world and relay for each case start with an empty event and a zero re-entry count.
        testing_support::TestWorld w{[](engine::TypeRegistry& r) { r.add<Relay>("Relay"); }};
        Relay* relay = w.world->createObject("Relay").addComponent<Relay>();
        ASSERT_NE(relay, nullptr);
        ASSERT_TRUE(relay->event.add(*relay, "Mark", 1));
        ASSERT_TRUE(relay->event.add(*relay, c.middle));
        ASSERT_TRUE(relay->event.add(*relay, "Mark", 2));

        Relay::journal().clear();
        relay->event.invoke();
        EXPECT_EQ(Relay::journal(), c.first);
        Relay::journal().clear();
        relay->event.invoke();
        EXPECT_EQ(Relay::journal(), c.second);
    }
}

TEST(BoundEventInvoke, ACopyKeepsItsOwnCalls) {
    testing_support::TestWorld w{[](engine::TypeRegistry& r) { r.add<Relay>("Relay"); }};
    Relay* relay = w.world->createObject("Relay").addComponent<Relay>();
    ASSERT_NE(relay, nullptr);
    ASSERT_TRUE(relay->event.add(*relay, "Mark", 1));
    // The copy is taken while the event holds only Mark 1. Then both sides change, so sharing in
    // either direction would show in a journal below.
    engine::BoundEvent copy = relay->event;
    ASSERT_TRUE(copy.add(*relay, "Mark", 2));
    relay->event.clear();

    Relay::journal().clear();
    relay->event.invoke();
    EXPECT_TRUE(Relay::journal().empty());
    copy.invoke();
    EXPECT_EQ(Relay::journal(), (std::vector<std::string>{"mark 1", "mark 2"}));
    EXPECT_EQ(copy.size(), 2u);
}

}  // namespace
