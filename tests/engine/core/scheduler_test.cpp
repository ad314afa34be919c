// Timed invocations and routines: when they run, what freezes them and what ends them.

#include <gtest/gtest.h>

#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/reflect/type_registry.h"
#include "support/test_world.h"

namespace {

using engine::Routine;
namespace wait = engine::wait;

// Records, per frame, what ran.
class Timer : public engine::Component {
public:
    // Unlisted is left out, so no name reaches it and only a member pointer can. Needs is
    // registered although it takes an int, which gives the tests a method that exists but cannot
    // be invoked without arguments.
    static void bind(engine::TypeBuilder<Timer>& t) {
        t.method("Fire", &Timer::Fire);
        t.method("Other", &Timer::Other);
        t.method("Needs", &Timer::Needs);
        t.method("Countdown", &Timer::Countdown);
    }
    std::vector<std::string> log;
    void Fire() { note("Fire"); }
    void Other() { note("Other"); }
    void Needs(int) {}
    void Unlisted() { note("Unlisted"); }
    // Calling this only creates the routine. The first line is logged when startRoutine or an
    // invocation starts it, and the body then runs straight through to its first co_await. Started
    // at frame 0, it logs at frames 0, 60 and 120.
    Routine Countdown() {
        note("count 3");
        co_await wait::seconds(1.0f);
        note("count 2");
        co_await wait::seconds(1.0f);
        note("count 1");
    }
    void note(const std::string& what) {
        log.push_back(what + " @" + std::to_string(world().time().frameCount));
        if (outside) outside->push_back(log.back());
    }
    std::vector<std::string>* outside = nullptr;  // outlives the component
};

class Scheduling : public ::testing::Test {
protected:
    // Members are initialized in the order declared, so the world must stay ahead of the object
    // made in it, and the object ahead of its component.
    testing_support::TestWorld w{[](engine::TypeRegistry& r) { r.add<Timer>("Timer"); }};
    engine::GameObject& obj = w.world->createObject("T");
    Timer& timer = *obj.addComponent<Timer>();
};

TEST_F(Scheduling, InvokeFiresAfterItsDelayAndCanBeCancelledByName) {
    timer.invoke("Fire", 0.5f);  // due at t = 0.5: frame 30
    timer.invoke("Other", 0.5f);
    EXPECT_TRUE(timer.isInvoking("Fire"));
    timer.cancelInvoke("Other");
    EXPECT_FALSE(timer.isInvoking("Other"));
    w.frames(29);
    EXPECT_TRUE(timer.log.empty());
    w.frames(1);
    EXPECT_EQ(timer.log, (std::vector<std::string>{"Fire @30"}));
    EXPECT_FALSE(timer.isInvoking());
}

TEST_F(Scheduling, TypedInvokeFiresAndIsCancelledLikeOneByName) {
    timer.invoke(&Timer::Unlisted, 0.5f);  // not registered: reachable only this way
    timer.invoke(&Timer::Fire, 0.5f);      // registered: its name finds it too
    timer.invoke(&Timer::Other, 0.25f);
    timer.invoke(&Timer::Countdown, 1.0f);
    EXPECT_TRUE(timer.isInvoking(&Timer::Unlisted));
    EXPECT_TRUE(timer.isInvoking("Fire"));
    timer.cancelInvoke("Other");
    EXPECT_FALSE(timer.isInvoking(&Timer::Other));
    w.frames(30);
    EXPECT_EQ(timer.log, (std::vector<std::string>{"Unlisted @30", "Fire @30"}));
    timer.log.clear();
    // This one would be due at frame 60, and the 31 frames below run to frame 61, so its absence
    // from the log comes from the cancel and not from stopping too early.
    timer.invoke(&Timer::Unlisted, 0.5f);
    timer.cancelInvoke(&Timer::Unlisted);
    w.frames(31);
    EXPECT_EQ(timer.log, (std::vector<std::string>{"count 3 @60"}));  // the routine started by the invocation

    // Destroying the component drops a typed invocation just as one by name.
    std::vector<std::string> calls;
    timer.outside = &calls;
    timer.invoke(&Timer::Unlisted, 0.1f);
    // The countdown begun at frame 60 is still waiting here, with its next line due at frame 120.
    // The test stops at frame 91, so a count of zero routines comes from the destroy and not from
    // the countdown finishing.
    timer.destroy();
    w.frames(30);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(w.world->scheduler().runningRoutines(), 0u);
}

TEST_F(Scheduling, EveryBoundMethodCarriesTheKeyOfItsMemberFunction) {
    // A typed call finds the registered method by its key, whatever the method takes.
    const engine::ComponentType& type = timer.type();
    EXPECT_EQ(type.findMethod("Fire")->key, engine::MethodKey::of(&Timer::Fire));
    EXPECT_EQ(type.findMethod("Needs")->key, engine::MethodKey::of(&Timer::Needs));
    EXPECT_EQ(type.findMethod("Countdown")->key, engine::MethodKey::of(&Timer::Countdown));
    // Two methods sharing a key would let a typed call find the wrong one. Comparing addresses
    // skips only the entry itself.
    for (const engine::MethodInfo& a : type.methods())
        for (const engine::MethodInfo& b : type.methods())
            if (&a != &b) {
                EXPECT_NE(a.key, b.key) << a.name << " and " << b.name;
            }
}

TEST_F(Scheduling, ZeroDelayWaitsForTheNextFrame) {
    w.frames(1);
    timer.invoke("Fire", 0.0f);
    // State comes in as a parameter, not a capture: the coroutine frame keeps its parameters,
    // while captures would live in the lambda object, a temporary destroyed at the end of this
    // statement.
    timer.startRoutine([](Timer& t) -> Routine {
        t.note("before");
        co_await wait::seconds(0.0f);
        t.note("after");
    }(timer));
    w.frames(1);
    // "before" carries frame 1 because startRoutine runs the body at once up to its first wait.
    // Both zero delays then end in frame 2.
    EXPECT_EQ(timer.log, (std::vector<std::string>{"before @1", "Fire @2", "after @2"}));
}

TEST_F(Scheduling, TimeScaleZeroFreezesGameTimeButNotRealTime) {
    std::vector<std::string> seen;
    timer.invoke("Fire", 0.1f);
    timer.startRoutine([](Timer& t) -> Routine {
        co_await wait::seconds(0.1f);
        t.note("game");
    }(timer));
    timer.startRoutine([](Timer& t) -> Routine {
        co_await wait::realSeconds(0.1f);
        t.note("real");
    }(timer));
    // Set after everything was scheduled, so the freeze has to hold for waits already pending.
    w.world->setTimeScale(0.0f);
    w.runFor(1.0);
    ASSERT_EQ(timer.log.size(), 1u);
    EXPECT_EQ(timer.log[0].substr(0, 4), "real");
    w.world->setTimeScale(1.0f);
    w.runFor(0.2);
    EXPECT_EQ(timer.log.size(), 3u);
}

TEST_F(Scheduling, DeactivationEndsRoutinesWithoutResumingThem) {
    bool resumed = false, destroyedLocals = false;
    struct Guard {
        bool* flag;
        ~Guard() { *flag = true; }
    };
    timer.startRoutine([](bool& r, bool& d) -> Routine {
        // A local of the suspended body: its destructor runs when the coroutine frame is
        // destroyed, even though the code after the wait never does.
        Guard g{&d};
        co_await wait::seconds(0.5f);
        r = true;
    }(resumed, destroyedLocals));
    w.frames(1);
    obj.setActive(false);
    EXPECT_TRUE(destroyedLocals);  // the frame was destroyed at once
    obj.setActive(true);
    w.runFor(1.0);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(w.world->scheduler().runningRoutines(), 0u);
}

TEST_F(Scheduling, DestroyingTheOwnerCancelsItsInvocationsAndRoutines) {
    timer.invoke("Fire", 0.2f);
    timer.startRoutine(timer.Countdown());
    obj.destroy();
    w.runFor(3.0);
    EXPECT_EQ(w.world->scheduler().runningRoutines(), 0u);
}

TEST_F(Scheduling, NestedRoutinesAndConditions) {
    bool ready = false;
    timer.startRoutine([](Timer& t, bool& r) -> Routine {
        co_await t.Countdown();
        t.note("after countdown");
        co_await wait::until([&r] { return r; });
        t.note("ready");
        co_await wait::nextFrame();
        t.note("next");
    }(timer, ready));
    w.runFor(2.5);
    EXPECT_EQ(timer.log,
              (std::vector<std::string>{"count 3 @0", "count 2 @60", "count 1 @120", "after countdown @120"}));
    ready = true;
    // At frame 151 the condition is found true and "ready" is logged. nextFrame then resumes the
    // routine at 152, which makes six entries in all.
    w.frames(2);
    EXPECT_EQ(timer.log.size(), 6u);
    EXPECT_EQ(timer.log[5], "next @" + std::to_string(w.world->time().frameCount));
}

TEST_F(Scheduling, RoutineStoppedByHandleAndMethodStartedByName) {
    const engine::RoutineHandle h = timer.startRoutine(timer.Countdown());
    EXPECT_TRUE(w.world->scheduler().isRunning(h));
    timer.stopRoutine(h);
    EXPECT_FALSE(w.world->scheduler().isRunning(h));
    timer.log.clear();
    timer.invoke("Countdown", 0.0f);  // a method returning a routine starts it when invoked
    // Time enough for the two one-second waits. The countdown stopped above would have added its
    // last two lines by now and made five.
    w.runFor(2.2);
    EXPECT_EQ(timer.log.size(), 3u);
}

TEST_F(Scheduling, UnknownOrArgumentTakingNamesAreLoggedNotCalled) {
    timer.invoke("Nope", 0.1f);
    timer.invoke("Needs", 0.1f);
    EXPECT_FALSE(timer.call("Nope"));
    EXPECT_FALSE(timer.call("Needs", std::string("x")));
    EXPECT_TRUE(timer.call("Needs", 3));
    EXPECT_FALSE(timer.isInvoking());
    size_t errors = 0;
    for (const auto& l : w.console.lines()) errors += l.level == engine::LogLevel::Error;
    // Two refused invokes and two refused calls. The call with an int matches the parameter and
    // logs no error.
    EXPECT_EQ(errors, 4u);
    EXPECT_TRUE(w.console.has("object 'T': cannot invoke 'Nope': Timer has no such method"));
}

TEST_F(Scheduling, StartingARoutineOnAnInactiveObjectIsRefused) {
    obj.setActive(false);
    EXPECT_TRUE(timer.startRoutine(timer.Countdown()).isNone());
    EXPECT_TRUE(timer.log.empty());
}

TEST_F(Scheduling, ARoutineThatThrowsIsReportedAndEnds) {
    timer.startRoutine([]() -> Routine {
        co_await wait::nextFrame();
        throw std::runtime_error("boom");
    }());
    // The routine throws in the first of these frames, when it is resumed, and the exception must
    // not escape into the test.
    w.frames(2);
    EXPECT_TRUE(w.console.has("object 'T': routine failed: boom"));
    EXPECT_EQ(w.world->scheduler().runningRoutines(), 0u);
}

}  // namespace
