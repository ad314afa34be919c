#pragma once
// Work handed to the main thread from anywhere (an SDK's worker thread, a file watcher): posted
// under a lock, run by the world at one fixed point of the frame (the start of the input phase,
// before pointer input), in posting order. Work bound to an owner is dropped unrun when the owner
// is gone (or being destroyed) by then, so a late callback to a destroyed scene object is a no-op.
//
// Hold the queue by shared_ptr (World::mainThreadQueue()): a callback that outlives the world
// posts into a closed queue, which drops the work at once instead of keeping it forever.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/object_ref.h"

namespace engine {

class MainThreadQueue {
public:
    using Work = std::function<void()>;

    MainThreadQueue() = default;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    /// Any thread. Runs at the next drain.
    void post(Work work);
    /// Any thread. Runs at the next drain if `owner` still exists then. Make the reference on the
    /// main thread (before handing the work to a worker): references resolve there only.
    void post(ObjectRef owner, Work work);
    void post(AnyComponentRef owner, Work work);

    /// Main thread only. Runs what was posted before the call; work posted while draining waits
    /// for the next drain, so a callback that re-posts itself cannot stall the frame. A throwing
    /// item is reported to `onError` and the rest still run. A drain called from inside an item
    /// does nothing.
    void drain(const std::function<void(const char* what)>& onError = {});

    /// Main thread only, when the world ends: drops what is waiting, and from then on every post
    /// is dropped as it arrives.
    void close();
    bool closed() const;

    /// Any thread.
    size_t pending() const;

private:
    struct Item {
        enum class Owner : unsigned char { None, Object, Component } kind = Owner::None;
        ObjectRef object;
        AnyComponentRef component;
        Work work;
    };
    void push(Item item);

    mutable std::mutex mutex_;
    std::vector<Item> items_;
    bool closed_ = false;
    // Main thread only.
    std::vector<Item> running_;  // kept to reuse its capacity
    bool draining_ = false;
};

}  // namespace engine
