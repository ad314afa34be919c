// Work handed to the main thread: posted from other threads while frames run (run this file under
// ThreadSanitizer too: .ci/run does), dropped with its owner, and drained once per frame.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/main_thread_queue.h"
#include "support/test_world.h"

namespace {

// Tests the queue that carries work from any thread to the main one. Work is posted with or
// without an owner, and advancing the world by a frame drains it on the thread that runs the
// frame. The tests count or note what ran, which shows what was dropped along with its owner, held
// for the next frame, or released when the world ended. Owner is a bare component that exists only
// to be named as the owner of some work.
class Owner : public engine::Component {
public:
    static void bind(engine::TypeBuilder<Owner>&) {}
};

class MainThreadQueue : public ::testing::Test {
protected:
    testing_support::TestWorld w{[](engine::TypeRegistry& r) { r.add<Owner>("Owner"); }};
    // Declared after w because it is taken from w's world. It does not keep the queue alive, so
    // the test that ends the world holds a shared pointer of its own.
    engine::MainThreadQueue& queue = *w.world->mainThreadQueue();
};

TEST_F(MainThreadQueue, WorkPostedFromOtherThreadsRunsOnTheMainThreadInOrderWhileFramesRun) {
    constexpr int kThreads = 4, kPerThread = 500;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Touched only by the work itself: the queue must hand it over without a data race.
    std::vector<std::vector<int>> seen(kThreads);
    // A plain int is enough, because only the queued work changes it and that work is expected on
    // one thread. The counter below is raised by the workers themselves and so must be atomic.
    int offMain = 0;
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                queue.post([&, t, i] {
                    seen[static_cast<size_t>(t)].push_back(i);
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                });
            ++finished;
        });
    while (finished < kThreads) w.frames(1);
    for (std::thread& t : workers) t.join();
    // A worker's last items may arrive after the final drain in the loop above. With all workers
    // joined, one more frame is sure to collect them.
    w.frames(1);

    EXPECT_EQ(offMain, 0);
    EXPECT_EQ(queue.pending(), 0u);
    // Order is promised for the items of one thread, not between threads, so the sequences are
    // checked separately.
    for (const std::vector<int>& s : seen) {
        ASSERT_EQ(s.size(), static_cast<size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(s[static_cast<size_t>(i)], i);
    }
}

TEST_F(MainThreadQueue, WorkForAnOwnerGoneOrBeingDestroyedIsDroppedAndTheRestRuns) {
    engine::GameObject& destroyed = w.world->createObject("Destroyed");
    engine::GameObject& leaving = w.world->createObject("Leaving");
    engine::GameObject& kept = w.world->createObject("Kept");
    Owner& doomed = *kept.addComponent<Owner>();
    Owner& staying = *kept.addComponent<Owner>();
    std::vector<std::string> ran;
    // Builds an item that adds its text to ran. It copies the text but refers to ran, which must
    // outlive the drain.
    auto note = [&](std::string what) { return [&ran, what] { ran.push_back(what); }; };

    const engine::ObjectRef destroyedRef(destroyed);
    queue.post(destroyedRef, note("object being destroyed"));
    queue.post(engine::ObjectRef(kept), note("kept object"));
    queue.post(engine::AnyComponentRef(&staying), note("kept component"));
    queue.post(note("no owner"));
    // The object still exists when the queue is drained, since destruction waits for the end of
    // the frame; being marked is enough to drop its work.
    destroyed.destroy();
    w.frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"kept object", "kept component", "no owner"}));

    ran.clear();
    queue.post(destroyedRef, note("object gone"));
    queue.post(engine::ObjectRef(leaving), note("object being destroyed"));
    queue.post(engine::AnyComponentRef(&doomed), note("component being destroyed"));
    leaving.destroy();
    // Only the component goes; its object stays, so the item must be tied to the component itself.
    doomed.destroy();
    // The second frame would expose work that had merely been put off instead of dropped.
    w.frames(2);
    EXPECT_TRUE(ran.empty());
}

TEST_F(MainThreadQueue, WorkPostedWhileDrainingWaitsForTheNextFrame) {
    std::vector<uint64_t> frames;
    std::function<void()> again = [&] {
        frames.push_back(w.world->time().frameCount);
        // The item posts itself again until it has run three times. Five frames give it more room
        // than it needs, yet it runs just once in a frame.
        if (frames.size() < 3) queue.post(again);
    };
    queue.post(again);
    w.frames(5);
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2, 3}));

    // A drain from inside an item neither recurses nor runs the new work early.
    int inner = 0;
    queue.post([&] {
        queue.post([&] { ++inner; });
        queue.drain();
        EXPECT_EQ(inner, 0);
    });
    w.frames(1);
    EXPECT_EQ(inner, 0);
    w.frames(1);
    EXPECT_EQ(inner, 1);
}

TEST_F(MainThreadQueue, AThrowingItemIsLoggedAndTheRestStillRun) {
    int ran = 0;
    queue.post([] { throw std::runtime_error("store went away"); });
    queue.post([&] { ++ran; });
    // Something other than a std::exception carries no message, so it is logged as unknown, and
    // the item after it still runs.
    queue.post([] { throw 42; });
    queue.post([&] { ++ran; });
    w.frames(1);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(w.console.count("main-thread work threw: store went away"), 1u);
    EXPECT_EQ(w.console.count("main-thread work threw: unknown exception"), 1u);
}

TEST_F(MainThreadQueue, WorkLeftWhenTheWorldEndsIsReleasedAndLaterPostsAreDropped) {
    auto captured = std::make_shared<int>(0);
    std::shared_ptr<engine::MainThreadQueue> held = w.world->mainThreadQueue();
    held->post([captured] { ++*captured; });
    // One reference is the test's own and the other belongs to the closure in the queue, so the
    // count shows when the closure is released.
    EXPECT_EQ(captured.use_count(), 2);
    w.world.reset();
    EXPECT_EQ(captured.use_count(), 1);
    EXPECT_TRUE(held->closed());

    std::thread late([&] { held->post([captured] { ++*captured; }); });
    // Joining first makes it certain that the late post has happened before the queue and the
    // count are read.
    late.join();
    EXPECT_EQ(held->pending(), 0u);
    EXPECT_EQ(captured.use_count(), 1);
    // Neither closure ran: the first was released with the world, the second refused by the closed
    // queue.
    EXPECT_EQ(*captured, 0);
}

}  // namespace
