// Routines waiting on asynchronous results: when they go on, what a second result or waiter does,
// and that a routine ended (or a result never given) leaves nothing behind.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/pending.h"
#include "engine/core/routine.h"
#include "support/test_world.h"

namespace {

using engine::Pending;
using engine::Promise;
using engine::Routine;
namespace wait = engine::wait;

// Tests routines that wait for a result delivered later, often by another thread. Waiter::Await
// notes when it begins to wait and when it goes on, both stamped with the frame number. A Promise
// supplies the value, directly or by way of the world's main-thread queue, and advancing frames
// lets the routine continue. A shared pointer held in the routine's frame shows through its use
// count whether that frame still exists.
class Waiter : public engine::Component {
public:
    static void bind(engine::TypeBuilder<Waiter>&) {}
    std::vector<std::string> log;
    /// Waits for `result` holding `alive` in its frame, so the test sees when the frame goes.
    Routine Await(Pending<std::string> result, std::shared_ptr<int> alive, std::string name) {
        note(name + " waits");
        // The routine is suspended here; if it is ended while waiting, the lines below do not run
        // and its frame is destroyed with what it holds.
        const std::string value = co_await wait::result(result);
        note(name + " got " + value);
        (void)alive;
    }
    void note(const std::string& what) { log.push_back(what + " @" + std::to_string(world().time().frameCount)); }
};

class PendingResult : public ::testing::Test {
protected:
    testing_support::TestWorld w{[](engine::TypeRegistry& r) { r.add<Waiter>("Waiter"); }};
    engine::GameObject& obj = w.world->createObject("W");
    Waiter& waiter = *obj.addComponent<Waiter>();
    // The fixture holds one reference and a living routine frame one more, so a count of 1 means
    // no frame is left.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

TEST_F(PendingResult, ThreadResultResumesTheRoutineInTheFrameThatReceivesIt) {
    Promise<std::string> promise;
    waiter.startRoutine(waiter.Await(promise.pending(), alive, "A"));
    w.frames(3);
    // The worker keeps its own copies of the promise and of the shared queue pointer, so it
    // depends on neither the test's locals nor the world staying alive.
    std::thread worker([promise, queue = w.world->mainThreadQueue()] { promise.resolveFrom(*queue, "granted"); });
    worker.join();
    // The worker has finished, yet nothing has moved: the value sits in the queue until the next
    // frame drains it. Waiting began at frame 0 because startRoutine() runs the routine up to its
    // first wait.
    EXPECT_EQ(waiter.log, (std::vector<std::string>{"A waits @0"}));
    w.frames(1);
    EXPECT_EQ(waiter.log, (std::vector<std::string>{"A waits @0", "A got granted @4"}));
    EXPECT_EQ(alive.use_count(), 1);  // the routine's frame is gone
}

TEST_F(PendingResult, ThreadResultArrivingWhileFramesRun) {
    Promise<std::string> promise;
    waiter.startRoutine(waiter.Await(promise.pending(), alive, "A"));
    std::atomic<bool> go{false};
    std::thread worker([&go, promise, queue = w.world->mainThreadQueue()] {
        while (!go) std::this_thread::yield();
        promise.resolveFrom(*queue, "late");
    });
    for (int i = 0; i < 3; ++i) w.frames(1);
    go = true;
    // A time limit makes a lost result fail the test instead of hanging it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (waiter.log.size() < 2 && std::chrono::steady_clock::now() < giveUp) w.frames(1);
    // The join comes before the assertions, since leaving the test with a joinable thread would
    // end the process.
    worker.join();
    ASSERT_EQ(waiter.log.size(), 2u);
    // The frame in which the value arrives depends on thread timing, so only the start of the
    // entry is compared.
    EXPECT_EQ(waiter.log[1].rfind("A got late @", 0), 0u);
}

TEST_F(PendingResult, AResultAlreadyThereGoesOnAtOnce) {
    Promise<std::string> promise;
    EXPECT_TRUE(promise.resolve("yes"));
    w.frames(2);
    waiter.startRoutine(waiter.Await(promise.pending(), alive, "A"));
    // Both entries carry frame 2 and no frame ran in between: with the value already there, the
    // wait does not suspend until a later frame.
    EXPECT_EQ(waiter.log, (std::vector<std::string>{"A waits @2", "A got yes @2"}));
}

TEST_F(PendingResult, TwoWaitersGoOnTogetherInOrderAndTheFirstResultStands) {
    Promise<std::string> promise;
    waiter.startRoutine(waiter.Await(promise.pending(), alive, "A"));
    w.frames(1);
    waiter.startRoutine(waiter.Await(promise.pending(), alive, "B"));
    w.frames(1);
    EXPECT_TRUE(promise.resolve("first"));
    EXPECT_FALSE(promise.resolve("second"));
    // This one is turned away later than the second, when the queue is drained, and the first
    // value still stands.
    promise.resolveFrom(*w.world->mainThreadQueue(), "third");
    w.frames(1);
    // resolve() was called after frame 2 but resumes no one by itself; both routines go on in
    // frame 3, in the order they began to wait.
    EXPECT_EQ(waiter.log, (std::vector<std::string>{"A waits @0", "B waits @1", "A got first @3", "B got first @3"}));
    ASSERT_NE(promise.pending().value(), nullptr);
    EXPECT_EQ(*promise.pending().value(), "first");
}

TEST_F(PendingResult, ARoutineEndedWhileWaitingNeverResumesAndLeavesNothing) {
    Promise<std::string> promise;
    engine::GameObject& other = w.world->createObject("Other");
    Waiter& second = *other.addComponent<Waiter>();
    waiter.startRoutine(waiter.Await(promise.pending(), alive, "destroyed"));
    second.startRoutine(second.Await(promise.pending(), alive, "deactivated"));
    w.frames(1);
    // The fixture's own reference plus one for each of the two waiting routines.
    EXPECT_EQ(alive.use_count(), 3);
    obj.destroy();
    other.setActive(false);
    w.frames(1);
    EXPECT_EQ(alive.use_count(), 1);
    promise.resolve("too late");
    // Activating the object again must not revive the routine that deactivation ended, even though
    // its result is there by now.
    other.setActive(true);
    w.frames(2);
    // Only the second log can be read, because the first Waiter was destroyed along with its
    // object.
    EXPECT_EQ(second.log, (std::vector<std::string>{"deactivated waits @0"}));
}

TEST_F(PendingResult, AResultThatNeverComesLeavesTheRoutineWaitingUntilTheWorldEnds) {
    {
        Promise<std::string> promise;
        waiter.startRoutine(waiter.Await(promise.pending(), alive, "A"));
    }  // the producer gave up without a result
    // A default-made Pending has no promise behind it and is waited on like one whose promise has
    // gone.
    waiter.startRoutine(waiter.Await(Pending<std::string>{}, alive, "B"));
    w.frames(30);
    EXPECT_EQ(waiter.log, (std::vector<std::string>{"A waits @0", "B waits @0"}));
    EXPECT_EQ(w.world->scheduler().runningRoutines(), 2u);
    // Ending the world destroys both waiting frames. The fixture's obj and waiter references must
    // not be used after this.
    w.world.reset();
    EXPECT_EQ(alive.use_count(), 1);
}

}  // namespace
