#pragma once
// The one queue of timed work: invocations of methods by name and the resumption of waiting
// routines. It is drained at one fixed point of the frame (after update, before lateUpdate).
// Work scheduled during frame N is never run before frame N+1, so a wait of 0 seconds lasts until
// the next frame. Everything refers to its owner by id: an owner destroyed meanwhile is skipped.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

#include "engine/core/ids.h"
#include "engine/core/method_key.h"
#include "engine/core/routine.h"

namespace engine {

class World;
class Component;
struct MethodInfo;

class Scheduler {
public:
    enum WaitKind { kGameTime = 0, kRealTime = 1, kNextFrame = 2, kUntil = 3 };

    explicit Scheduler(World& world);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // ---- timed invocations ----
    uint32_t scheduleInvoke(Component& owner, const MethodInfo& method, float delaySeconds);
    /// An invocation of a member function that is not registered by name.
    uint32_t scheduleInvoke(Component& owner, std::function<void(Component&)> call, const MethodKey& key,
                            float delaySeconds);
    /// Cancels one invocation and takes it off its owner's list.
    void cancelInvoke(uint32_t slot);
    /// The registered method of an invocation; nullptr for one scheduled by member function.
    const MethodInfo* invokeMethod(uint32_t slot) const;
    bool invokeMatches(uint32_t slot, const MethodKey& key) const;

    // ---- routines ----
    /// Runs `routine` until its first wait and returns its id (none if it finished at once).
    RoutineId start(Component& owner, Routine routine);
    /// Ends the routine without resuming it. Safe to call from inside the routine itself: it then
    /// ends at its next wait.
    void stop(RoutineId id);
    bool isRunning(RoutineId id) const;
    size_t runningRoutines() const;

    /// Called by a suspending routine to register its wait.
    void wait(RoutineId id, WaitKind kind, float seconds, std::function<bool()> condition);
    /// Called when a nested routine starts or ends, so resumption continues the innermost one.
    void setLeaf(RoutineId id, std::coroutine_handle<> leaf);

    /// Runs everything due: invocations and routines whose game-time or real-time wait is over,
    /// routines waiting a frame, and routines whose condition now holds.
    void drain();

private:
    struct Entry {
        double due;
        uint64_t seq;
        uint32_t slot;
        uint32_t generation;
        bool isInvoke;
        bool operator>(const Entry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct InvokeSlot;
    struct Staged {
        Entry entry;
        WaitKind kind;
        uint64_t frame;
    };
    struct InvokeSlot {
        ComponentId owner;
        const MethodInfo* method = nullptr;
        std::function<void(Component&)> call;  // when method is null
        MethodKey key;
        uint32_t ownerIndex = 0;  // position in the owner's list, for O(1) removal
        uint32_t generation = 0;
        bool live = false;
    };
    struct RoutineSlot {
        Routine::Handle root;
        std::coroutine_handle<> leaf;
        ComponentId owner;
        std::function<bool()> condition;
        uint32_t generation = 0;
        bool live = false;
        bool executing = false;
        bool stopRequested = false;
    };
    using MinHeap = std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>>;

    /// Time-ordered entries. Work scheduled with the same delay arrives in due order, so such
    /// runs go to a plain FIFO and only out-of-order entries pay for the heap.
    class TimedQueue {
    public:
        void reserve(size_t n);
        void push(const Entry& e);
        bool empty() const { return head_ == fifo_.size() && heap_.empty(); }
        const Entry& top() const;
        void pop();

    private:
        MinHeap heap_;
        std::vector<Entry> fifo_;
        size_t head_ = 0;
    };

    RoutineSlot* routineSlot(RoutineId id);
    const RoutineSlot* routineSlot(RoutineId id) const;
    void resume(uint32_t slot);
    void finish(uint32_t slot);
    /// Queues timed work: straight into its heap when it cannot be due this frame, else staged so
    /// that it waits for the next frame.
    void schedule(Entry e, WaitKind kind);
    void stage(Entry e, WaitKind kind);
    void fire(const Entry& e);
    /// Runs heap entries due by `now`, interleaved by due time with `ready` (already due).
    void drainTimed(TimedQueue& queue, std::vector<Entry>& ready, double now);
    uint32_t addInvoke(Component& owner, float delaySeconds);
    void fireInvoke(const Entry& e);
    void fireRoutine(const Entry& e);

    World& world_;
    uint64_t seq_ = 0;
    TimedQueue gameTime_;
    TimedQueue realTime_;
    std::vector<Entry> readyGame_;
    std::vector<Entry> readyReal_;
    std::vector<Entry> nextFrame_;
    std::vector<Entry> until_;
    std::vector<Staged> staged_;
    std::vector<Staged> stagedKeep_;
    std::vector<InvokeSlot> invokes_;
    std::vector<uint32_t> freeInvokes_;
    std::vector<RoutineSlot> routines_;
    std::vector<uint32_t> freeRoutines_;
    std::vector<Entry> scratch_;
};

}  // namespace engine
