// The shared runtime of the simulated services: callbacks never inside their cause, through the
// main-thread queue at the next frame, the sandbox's callback faults, and SDK-thread delivery.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/main_thread_queue.h"
#include "platform/runtime/service_pump.h"
#include "platform/runtime/service_runtime.h"
#include "platform/runtime/simulated_service.h"
#include "service_test_support.h"
#include "services/common/sdk_event.h"
#include "support/test_world.h"

namespace {

using snipwell::CallbackFault;
using snipwell::FaultRule;

// The whole path is walked with a real world: the zero-delay timer waits for the pump, its
// delivery goes to the main-thread queue, and the queue runs the callback one frame on. Frame 1
// fires the timer, frame 2 runs the callback, so the recorded frame count is 2.
TEST(ServiceRuntime, CallbacksArriveThroughTheQueueOnTheFrameAfterTheyAreDue) {
    testing_support::TestWorld w;
    w.console.setEcho(false);
    auto runtime = std::make_shared<snipwell::ServiceRuntime>(w.world->mainThreadQueue(), w.app->random(), nullptr,
                                                              nullptr, w.console);
    w.world->system<snipwell::ServicePump>().attach(runtime);
    std::vector<uint64_t> ranAt;
    runtime->after(0.0,
                   [&] { runtime->deliver("test", "Done", {}, [&] { ranAt.push_back(w.world->time().frameCount); }); });
    EXPECT_TRUE(ranAt.empty());
    w.frames(1);  // the timer fires in this frame's service point...
    EXPECT_TRUE(ranAt.empty());
    w.frames(1);  // ...and its callback runs at the start of the next frame
    EXPECT_EQ(ranAt, (std::vector<uint64_t>{2}));
    // Detaching ends the pump's use of the runtime while the world still exists. The runtime was
    // built with the world's queue and console, so it should not outlast them.
    w.world->system<snipwell::ServicePump>().attach(nullptr);
}

// The inner timer is already due when it is set, at time 1.0 with no delay. If the running advance
// picked it up as well, a timer that re-arms itself with zero delay would never let that advance
// return.
TEST(ServiceRuntime, ATimerSetWhileAdvancingWaitsForTheNextAdvance) {
    service_test::Runtime rt;
    int runs = 0;
    rt.runtime->after(0.0, [&] {
        ++runs;
        rt.runtime->after(0.0, [&] { ++runs; });
    });
    rt.runtime->advanceTo(1.0);
    EXPECT_EQ(runs, 1);
    // The time has not moved, yet the inner timer now runs: the wait is for the next call, not for
    // a later time.
    rt.runtime->advanceTo(1.0);
    EXPECT_EQ(runs, 2);
}

struct FaultCase {
    const char* name;
    FaultRule rule;
    // Service time let pass after the three deliveries. Zero still ends in one advanceTo() call,
    // which is enough to run callbacks that are not held.
    double waitSeconds;
    std::vector<std::string> order;  // what the app saw, by callback
};

class CallbackFaults : public ::testing::TestWithParam<FaultCase> {};

// Three callbacks are delivered in a fixed order under a single rule, so any change in what is
// seen comes from that rule.
TEST_P(CallbackFaults, AreAppliedToTheMatchingCallbacks) {
    const FaultCase& c = GetParam();
    service_test::Runtime rt;
    rt.runtime->steer("svc", {snipwell::DeliveryThread::Main, {c.rule}});
    std::vector<std::string> seen;
    for (const char* cb : {"First", "Second", "Third"})
        rt.runtime->deliver("svc", cb, {}, [&seen, cb] { seen.emplace_back(cb); });
    rt.advance(c.waitSeconds);
    EXPECT_EQ(seen, c.order);
}

// In outOfOrder, First is held until Second has run. In heldThenAlone nothing follows Third, so
// time alone lets it go, within 2.5 s. The late rule holds First for 10 s: absent after 5 s, last
// in line after 11 s. In countOnce the pattern matches every name, but First uses up the count of
// 1 and the other two arrive. In never0 the 0.0 keeps a matching rule from striking.
INSTANTIATE_TEST_SUITE_P(
    Table, CallbackFaults,
    ::testing::Values(
        FaultCase{"none", {"Other", CallbackFault::Never}, 0, {"First", "Second", "Third"}},
        FaultCase{"never", {"Second", CallbackFault::Never}, 5, {"First", "Third"}},
        FaultCase{"twice", {"First", CallbackFault::Duplicate}, 0, {"First", "First", "Second", "Third"}},
        FaultCase{"outOfOrder", {"First", CallbackFault::OutOfOrder}, 0, {"Second", "First", "Third"}},
        FaultCase{"heldThenAlone", {"Third", CallbackFault::OutOfOrder}, 2.5, {"First", "Second", "Third"}},
        FaultCase{"lateNotYet", {"First", CallbackFault::Late, 1.0, -1, 10.0}, 5, {"Second", "Third"}},
        FaultCase{"late", {"First", CallbackFault::Late, 1.0, -1, 10.0}, 11, {"Second", "Third", "First"}},
        FaultCase{"countOnce", {"*", CallbackFault::Never, 1.0, 1}, 0, {"Second", "Third"}},
        FaultCase{"never0", {"*", CallbackFault::Never, 0.0}, 0, {"First", "Second", "Third"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ServiceRuntime, ALostCallbackIsInTheLogAsLost) {
    service_test::Runtime rt;
    rt.runtime->steer("svc", {snipwell::DeliveryThread::Main, {{"Closed", CallbackFault::Never}}});
    rt.runtime->deliver("svc", "Closed", {}, [] {});
    // The comparison covers all lines of the service, so the loss is logged once and no second
    // line claims a delivery. No time has to pass for the line to be readable.
    EXPECT_EQ(rt.events("svc"), (std::vector<std::string>{"Closed: lost"}));
}

// Uses the base class's after() and deliver(), which tie the work to the service's life, rather
// than calling the runtime directly.
class Owner : public snipwell::SimulatedService {
public:
    // The name passed here is the one steer() must use for its rules to reach this service.
    explicit Owner(std::shared_ptr<snipwell::ServiceRuntime> r) : SimulatedService(std::move(r), "owner") {}
    void later(int& hits) {
        after(1.0, [&hits] { ++hits; });
        deliver("Cb", {}, [&hits] { ++hits; });
    }
};

TEST(ServiceRuntime, TimersAndCallbacksOfAServiceThatIsGoneAreDropped) {
    service_test::Runtime rt;
    // The delay keeps Cb pending for 0.5 s, so the service is destroyed before its callback could
    // have run.
    rt.runtime->steer("owner", {snipwell::DeliveryThread::Main, {{"Cb", CallbackFault::Late, 1.0, -1, 0.5}}});
    int hits = 0;
    {
        Owner o(rt.runtime);
        o.later(hits);
    }
    // Two seconds pass both due times, 0.5 s for the callback and 1.0 s for the timer, so zero
    // hits means dropped and not merely early.
    rt.advance(2.0);
    EXPECT_EQ(hits, 0);
}

TEST(ServiceRuntime, DroppedTimersAndHeldCallbacksRunNeverAndReleaseWhatTheyHold) {
    service_test::Runtime rt;
    rt.runtime->steer("svc", {snipwell::DeliveryThread::Main, {{"Cb", CallbackFault::OutOfOrder, 1.0, -1, 0}}});
    bool ran = false;
    auto timerCapture = std::make_shared<int>(0);
    auto heldCapture = std::make_shared<int>(0);
    // Taken before the pointers are moved into the lambdas. From then on each lambda is the only
    // owner, so an expired weak pointer proves that the lambda itself was destroyed.
    const std::weak_ptr<int> timerWeak = timerCapture, heldWeak = heldCapture;
    rt.runtime->after(1.0, [&ran, c = std::move(timerCapture)] { ran = true; });
    rt.runtime->deliver("svc", "Cb", {}, [&ran, c = std::move(heldCapture)] { ran = true; });
    rt.runtime->dropPending();
    EXPECT_TRUE(timerWeak.expired());
    EXPECT_TRUE(heldWeak.expired());
    EXPECT_TRUE(rt.runtime->idle());
    // Well past the 1 s timer and the time after which a lone held callback would be let go.
    rt.advance(5.0);
    EXPECT_FALSE(ran);
}

// Run by the thread-sanitizer stage: the SDK thread raises while the main thread subscribes.
TEST(ServiceRuntimeThread, WorkerDeliveryRunsOffTheMainThreadInOrder) {
    service_test::Runtime rt;
    rt.runtime->steer("svc", {snipwell::DeliveryThread::Worker, {}});
    const auto mainId = std::this_thread::get_id();
    std::atomic<int> offMain{0};
    std::vector<int> order;  // written by the worker only; read after flush
    snipwell::SdkEvent<int> event;
    std::vector<engine::Connection> subs;
    // Subscribed before the first delivery, so this handler sees all 50 ticks. It stays first in
    // the list because the resize below keeps only that entry.
    subs.push_back(event.subscribe([&order](int i) { order.push_back(i); }));
    for (int i = 0; i < 50; ++i)
        rt.runtime->deliver("svc", "Tick", {}, [&, i] {
            if (std::this_thread::get_id() != mainId) ++offMain;
            event.raise(i);
        });
    // These subscriptions change the handler list while the worker may be raising the event, which
    // is the overlap under test.
    for (int i = 0; i < 20; ++i) subs.push_back(event.subscribe([](int) {}));
    subs.resize(1);
    // Waits for the worker to finish; without it, reading the plain vector below would race with
    // the worker's writes.
    rt.runtime->worker().flush();
    EXPECT_EQ(offMain.load(), 50);
    EXPECT_EQ(order.size(), 50u);
    // Fifty strictly rising values drawn from 0 to 49 can only be the full sequence, so this also
    // rules out repeats.
    for (size_t i = 1; i < order.size(); ++i) EXPECT_LT(order[i - 1], order[i]);
}

TEST(ServiceRuntimeThread, WorkerCallbacksCanHandWorkToTheMainThreadQueue) {
    service_test::Runtime rt;
    rt.runtime->steer("svc", {snipwell::DeliveryThread::Worker, {}});
    auto queue = std::make_shared<engine::MainThreadQueue>();
    int onMain = 0;
    for (int i = 0; i < 10; ++i)
        rt.runtime->deliver("svc", "Loaded", {}, [queue, &onMain] { queue->post([&onMain] { ++onMain; }); });
    rt.runtime->worker().flush();
    // All ten posts have been made by now, but nothing runs before drain(). The counter is only
    // touched on this thread, so it needs no atomic.
    EXPECT_EQ(onMain, 0);
    queue->drain();
    EXPECT_EQ(onMain, 10);
}

}  // namespace
