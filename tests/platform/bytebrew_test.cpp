// The ByteBrew stand-in behind its static facade: asynchronous initialisation delivered at the
// frame's fixed point, events before it dropped, failure and retry, and what reaches the event log.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/console.h"
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "engine/reflect/type_registry.h"
#include "platform/event_log.h"
#include "platform/runtime/service_pump.h"
#include "platform/runtime/service_runtime.h"
#include "platform/simulated_bytebrew.h"
#include "services/bytebrew/bytebrew.h"
#include "support/test_world.h"

namespace {

using snipwell::ByteBrew;
using snipwell::ByteBrewProgressionTypes;
using snipwell::SimulatedByteBrew;

/// Notes, in each frame's update, whether ByteBrew reads as initialised.
class InitWatcher : public engine::Component {
public:
    // No fields are exposed, so scene text can name the type but set nothing on it.
    static void bind(engine::TypeBuilder<InitWatcher>&) {}
    // The list is a function-local static, shared by every watcher and every test in the process,
    // which is why the fixture empties it.
    static std::vector<bool>& seen() {
        static std::vector<bool> s;
        return s;
    }

protected:
    void update() override { seen().push_back(ByteBrew::IsByteBrewInitialized()); }
};

// Hosts one simulated SDK behind the static facade in a small world. The members are destroyed in
// reverse order: the scope lets go of the facade first, then the runtime goes, and last the world
// whose queue, random source and console the runtime was given.
class ByteBrewStandIn : public ::testing::Test {
protected:
    ByteBrewStandIn() { InitWatcher::seen().clear(); }
    // Detaches the runtime from the world's pump before the members are torn down.
    ~ByteBrewStandIn() override { w.world->system<snipwell::ServicePump>().attach(nullptr); }
    // Wires up runtime, pump, SDK and facade in that order. Without the pump, frames would not
    // deliver the SDK's delayed results. Leave `log` null when the test does not read the event
    // file.
    std::shared_ptr<SimulatedByteBrew> install(snipwell::SimulatedByteBrewOptions options,
                                               std::shared_ptr<snipwell::EventLog> log = nullptr) {
        runtime = std::make_shared<snipwell::ServiceRuntime>(w.world->mainThreadQueue(), w.world->app().random(),
                                                             nullptr, std::move(log), w.console);
        w.world->system<snipwell::ServicePump>().attach(runtime);
        auto sdk = std::make_shared<SimulatedByteBrew>(runtime, options);
        installed = std::make_unique<snipwell::ScopedByteBrew>(sdk);
        return sdk;
    }
    // Flattens the record to "event: outcome" in order, so one comparison checks both sequence and
    // results. Finished initialisations appear in it beside the calls.
    std::vector<std::string> outcomes(const SimulatedByteBrew& sdk) {
        std::vector<std::string> out;
        for (const auto& c : sdk.calls()) out.push_back(c.event + ": " + c.outcome);
        return out;
    }

    testing_support::TestWorld w{[](engine::TypeRegistry& r) { r.add<InitWatcher>("InitWatcher"); }};
    std::shared_ptr<snipwell::ServiceRuntime> runtime;
    std::unique_ptr<snipwell::ScopedByteBrew> installed;
};

// With 60 frames a second, 0.5 s is reached as the 30th frame begins. Index 29 must therefore
// already read true and index 28 still false, which shows that the result arrives before the
// components update.
TEST_F(ByteBrewStandIn, InitialisationFinishesAfterItsLatencyBeforeThatFramesUpdate) {
    auto sdk = install({0.5, false});
    // loadText returns an error text, so an empty string means the scene loaded.
    ASSERT_EQ(w.loadText(R"({"objects": [{"name": "Watch", "components": [{"type": "InitWatcher"}]}]})"), "");
    ByteBrew::InitializeByteBrew();
    EXPECT_FALSE(ByteBrew::IsByteBrewInitialized());
    EXPECT_TRUE(sdk->isInitializationPending());
    w.frames(30);  // the 30th frame begins at 0.5 s
    ASSERT_EQ(InitWatcher::seen().size(), 30u);
    EXPECT_FALSE(InitWatcher::seen()[28]);
    EXPECT_TRUE(InitWatcher::seen()[29]);
    EXPECT_TRUE(w.console.has("ByteBrew: initialised"));
}

// The callback must not run inside InitializeByteBrew() itself: callers may rely on the state
// staying unchanged until the next frame.
TEST_F(ByteBrewStandIn, EvenWithoutLatencyTheResultWaitsForTheNextFrame) {
    auto sdk = install({0.0, false});
    ByteBrew::InitializeByteBrew();
    EXPECT_FALSE(ByteBrew::IsByteBrewInitialized());
    w.frames(1);
    EXPECT_TRUE(ByteBrew::IsByteBrewInitialized());
}

// Walks through all three states. An event is dropped both before initialisation and while it is
// pending, and a repeated initialise call is recorded but starts nothing new.
TEST_F(ByteBrewStandIn, EventsBeforeInitialisationAreDroppedAndLaterOnesSent) {
    auto sdk = install({0.1, false});
    ByteBrew::NewProgressionEvent(ByteBrewProgressionTypes::Started, "Female", "Cutting");
    ByteBrew::InitializeByteBrew();
    ByteBrew::InitializeByteBrew();
    ByteBrew::NewCustomEvent("AdsCountGamePlay", {{"InterstitalCount", "1"}});
    // 0.2 s is well past the 0.1 s latency, so the calls below meet an initialised SDK.
    w.runFor(0.2);
    ByteBrew::InitializeByteBrew();
    ByteBrew::NewProgressionEvent(ByteBrewProgressionTypes::Completed, "Female", "Cutting");
    ByteBrew::NewCustomEvent("CharachterSelection", {{"CharachterSelection", "Male"}});
    EXPECT_EQ(outcomes(*sdk),
              (std::vector<std::string>{"NewProgressionEvent: dropped", "InitializeByteBrew: started",
                                        "InitializeByteBrew: already pending", "NewCustomEvent: dropped",
                                        "InitializationFinished: succeeded", "InitializeByteBrew: already initialized",
                                        "NewProgressionEvent: sent", "NewCustomEvent: sent"}));
    const auto sent = sdk->sentEvents();
    // Dropped events are not kept and sent later: of the four events made, just the two after
    // initialisation are here, so the first is "Completed" and not "Started".
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].parameters.at("progressionType"), "Completed");
    EXPECT_TRUE(sent[0].initialized);
    EXPECT_EQ(sent[1].subParameters.at("CharachterSelection"), "Male");
}

TEST_F(ByteBrewStandIn, AFailedInitialisationCanBeTriedAgain) {
    // The second option makes the initialisation fail once its latency is over.
    auto sdk = install({0.1, true});
    ByteBrew::InitializeByteBrew();
    w.runFor(0.5);
    EXPECT_FALSE(ByteBrew::IsByteBrewInitialized());
    // A failure must also clear the pending state, or the retry would be recorded as "already
    // pending" and never start.
    EXPECT_FALSE(sdk->isInitializationPending());
    EXPECT_TRUE(w.console.has("ByteBrew: initialisation failed; events are dropped until a later attempt succeeds"));
    // options() gives access to the live settings, so the same SDK object succeeds on its next
    // attempt.
    sdk->options().initFails = false;
    ByteBrew::InitializeByteBrew();
    w.runFor(0.5);
    EXPECT_TRUE(ByteBrew::IsByteBrewInitialized());
    EXPECT_EQ(outcomes(*sdk),
              (std::vector<std::string>{"InitializeByteBrew: started", "InitializationFinished: failed",
                                        "InitializeByteBrew: started", "InitializationFinished: succeeded"}));
}

// The five lines are, in order, the dropped progression event, the initialise call, its callback,
// the custom event with parameters and the plain one.
TEST_F(ByteBrewStandIn, EveryCallReachesTheEventLogWithItsParametersAndState) {
    auto log = std::make_shared<snipwell::EventLog>(w.dataDir.path() / "events.jsonl", w.console);
    auto sdk = install({0.0, false}, log);
    ByteBrew::NewProgressionEvent(ByteBrewProgressionTypes::Failed, "Male", "Shaving");
    ByteBrew::InitializeByteBrew();
    w.frames(1);
    ByteBrew::NewCustomEvent("AdsCountMainMenu", {{"InterstitalCount", "3"}});
    ByteBrew::NewCustomEvent("Plain");

    // The log object is still open here, so the lines must reach the file as they are written and
    // not when the log closes.
    std::ifstream in(w.dataDir.path() / "events.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 5u);
    for (auto& line : lines) {
        EXPECT_TRUE(line.at("time").is_number());
        // The time is checked for its type and then removed, so that whole lines can be compared
        // exactly.
        line.erase("time");
    }
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"service": "bytebrew", "event": "NewProgressionEvent",
        "kind": "call", "parameters": {"progressionType": "Failed", "environment": "Male", "stage": "Shaving"},
        "outcome": "dropped", "initialized": false})"));
    EXPECT_EQ(lines[2].at("kind"), "callback");
    EXPECT_EQ(lines[3], nlohmann::json::parse(R"({"service": "bytebrew", "event": "NewCustomEvent", "kind": "call",
        "parameters": {"eventName": "AdsCountMainMenu", "subParameters": {"InterstitalCount": "3"}},
        "outcome": "sent", "initialized": true})"));
    // An event without parameters leaves "subParameters" out altogether instead of writing an
    // empty object.
    EXPECT_EQ(lines[4].at("parameters"), nlohmann::json::parse(R"({"eventName": "Plain"})"));
}

TEST(ByteBrewFacade, WithNothingInstalledCallsDoNothingAndScopesRestoreThePrevious) {
    engine::Console console;
    console.setEcho(false);
    // Installing returns what was there before; it is kept and put back at the end so this test
    // leaves the facade as it found it.
    const auto before = ByteBrew::install(nullptr);
    ByteBrew::InitializeByteBrew();
    ByteBrew::NewProgressionEvent(ByteBrewProgressionTypes::Started, "Male", "Shaving");
    EXPECT_FALSE(ByteBrew::IsByteBrewInitialized());

    // No runtime is needed here, as the SDK is never initialised and its calls are merely
    // recorded. The test keeps its own pointer so the record can be read after the scope has
    // ended.
    auto outer = std::make_shared<SimulatedByteBrew>(nullptr, console);
    {
        snipwell::ScopedByteBrew a(outer);
        {
            snipwell::ScopedByteBrew b(std::make_shared<SimulatedByteBrew>(nullptr, console));
            ByteBrew::NewCustomEvent("Inner");
        }
        // Leaving the inner scope brings back `outer`, and leaving the outer one brings back the
        // null installed above.
        EXPECT_EQ(ByteBrew::installed(), outer.get());
        ByteBrew::NewCustomEvent("Outer");
    }
    EXPECT_EQ(ByteBrew::installed(), nullptr);
    // "Inner" went to the other SDK, so `outer` holds one call. It counts although it came before
    // any initialisation, since dropped calls are recorded too.
    ASSERT_EQ(outer->calls().size(), 1u);
    EXPECT_EQ(outer->calls()[0].parameters.at("eventName"), "Outer");
    ByteBrew::install(before);
}

}  // namespace
