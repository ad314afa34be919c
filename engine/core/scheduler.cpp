/*
 * Runs timed invocations and waiting routines from tables of reusable slots. Queues hold small
 * entries naming a slot and its generation, so cancelling just bumps the generation and the stale
 * entry is dropped when it comes up. New work passes through schedule(), which puts it in a
 * time-ordered queue or stages it with the current frame number. Once a frame drain() releases
 * work staged in earlier frames, then fires game-time work, real-time work, next-frame waits and
 * conditions, in that order. Firing may schedule more work and grow the tables, so references into
 * them do not outlast a call into game code.
 */
#include "engine/core/scheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/base/console.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/method_info.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// Room for the timed work of a busy level from the start, so that its first tools and panels
// do not grow the queues mid-play.
constexpr size_t kReserved = 64;
}  // namespace

// The world passes itself here while it is still being constructed, so this binds the reference
// and calls nothing on it.
Scheduler::Scheduler(World& world) : world_(world) {
    for (auto* v : {&readyGame_, &readyReal_, &nextFrame_, &until_, &scratch_}) v->reserve(kReserved);
    staged_.reserve(kReserved);
    stagedKeep_.reserve(kReserved);
    invokes_.reserve(kReserved);
    freeInvokes_.reserve(kReserved);
    routines_.reserve(kReserved);
    freeRoutines_.reserve(kReserved);
    gameTime_.reserve(kReserved);
    realTime_.reserve(kReserved);
    Routine::promise_type::makeFramesAhead();
}

// A priority_queue has no reserve of its own, so a vector with the capacity is moved in. This
// replaces the heap, so call it only while the queue is empty.
void Scheduler::TimedQueue::reserve(size_t n) {
    fifo_.reserve(n);
    std::vector<Entry> storage;
    storage.reserve(n);
    heap_ = MinHeap(std::greater<Entry>{}, std::move(storage));
}

// Frames still suspended are destroyed directly, without finish(), so no owner is looked up and no
// error is reported.
Scheduler::~Scheduler() {
    for (RoutineSlot& s : routines_)
        if (s.live && s.root) s.root.destroy();
}

// ---------------------------------------------------------------------------------------------
// Timed invocations

uint32_t Scheduler::scheduleInvoke(Component& owner, const MethodInfo& method, float delaySeconds) {
    // The entry is queued before the slot is filled in, which works because scheduling never fires
    // anything on the spot.
    const uint32_t slot = addInvoke(owner, delaySeconds);
    invokes_[slot].method = &method;
    invokes_[slot].key = method.key.value_or(MethodKey{});
    return slot;
}

uint32_t Scheduler::scheduleInvoke(Component& owner, std::function<void(Component&)> call, const MethodKey& key,
                                   float delaySeconds) {
    // The method stays null in this form, which is how fireInvoke() knows to use the callable.
    const uint32_t slot = addInvoke(owner, delaySeconds);
    invokes_[slot].call = std::move(call);
    invokes_[slot].key = key;
    return slot;
}

uint32_t Scheduler::addInvoke(Component& owner, float delaySeconds) {
    uint32_t slot;
    if (!freeInvokes_.empty()) {
        slot = freeInvokes_.back();
        freeInvokes_.pop_back();
    } else {
        slot = static_cast<uint32_t>(invokes_.size());
        invokes_.push_back({});
    }
    InvokeSlot& s = invokes_[slot];
    s.owner = owner.id();
    s.live = true;
    s.ownerIndex = static_cast<uint32_t>(owner.invokes_.size());
    owner.invokes_.push_back(slot);
    // A negative delay counts as zero. Due times are in game time, so a positive delay stands
    // still while the time scale is 0.
    const double due = world_.time().time + std::max(0.0f, delaySeconds);
    schedule({due, seq_++, slot, s.generation, true}, kGameTime);
    return slot;
}

// The queued entry is left where it is; the new generation makes fireInvoke() ignore it, even once
// the slot is reused.
void Scheduler::cancelInvoke(uint32_t slot) {
    InvokeSlot& s = invokes_[slot];
    if (!s.live) return;
    if (Component* owner = world_.resolve(s.owner)) {
        auto& list = owner->invokes_;
        // The last element fills the gap. With slots [4, 7, 9], cancelling 4 moves 9 to position
        // 0, records that position in slot 9 and leaves [9, 7].
        const uint32_t moved = list.back();
        list[s.ownerIndex] = moved;
        invokes_[moved].ownerIndex = s.ownerIndex;
        list.pop_back();
    }
    s.live = false;
    s.method = nullptr;
    s.call = nullptr;
    ++s.generation;
    freeInvokes_.push_back(slot);
}

const MethodInfo* Scheduler::invokeMethod(uint32_t slot) const {
    return invokes_[slot].method;
}

bool Scheduler::invokeMatches(uint32_t slot, const MethodKey& key) const {
    // A cancelled slot keeps its old key, so the key alone would match work that is no longer
    // waiting.
    return invokes_[slot].live && invokes_[slot].key == key;
}

// The slot is emptied and freed before the call, so the method may schedule itself again, perhaps
// into this very slot. What the call needs is copied or moved out first, since cancelInvoke()
// clears it. Only exceptions derived from std::exception are caught.
void Scheduler::fireInvoke(const Entry& e) {
    InvokeSlot& s = invokes_[e.slot];
    if (!s.live || s.generation != e.generation) return;
    const MethodInfo* method = s.method;
    std::function<void(Component&)> call = std::move(s.call);
    Component* owner = world_.resolve(s.owner);
    cancelInvoke(e.slot);
    if (!owner) return;
    try {
        if (method)
            method->call(*owner, Arg{});
        else
            call(*owner);
    } catch (const std::exception& ex) {
        world_.console().error("object '" + owner->gameObject().path() + "': invoked " + owner->type().name() + "." +
                               (method ? method->name : std::string("(method)")) + " failed: " + ex.what());
    }
}

// ---------------------------------------------------------------------------------------------
// Routines

Scheduler::RoutineSlot* Scheduler::routineSlot(RoutineId id) {
    // An index outside the table and an outdated generation both give null, so callers can pass
    // ids of routines long ended.
    if (id.index >= routines_.size()) return nullptr;
    RoutineSlot& s = routines_[id.index];
    return s.live && s.generation == id.generation ? &s : nullptr;
}

const Scheduler::RoutineSlot* Scheduler::routineSlot(RoutineId id) const {
    return const_cast<Scheduler*>(this)->routineSlot(id);
}

RoutineId Scheduler::start(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    uint32_t slot;
    if (!freeRoutines_.empty()) {
        slot = freeRoutines_.back();
        freeRoutines_.pop_back();
    } else {
        slot = static_cast<uint32_t>(routines_.size());
        routines_.push_back({});
    }
    RoutineSlot& s = routines_[slot];
    s.root = routine.release();
    s.leaf = s.root;
    s.owner = owner.id();
    s.live = true;
    // finish() leaves this flag as it was, so a reused slot would otherwise end its new routine at
    // the first suspension.
    s.stopRequested = false;
    const RoutineId id{slot, s.generation};
    s.root.promise().world = &world_;
    s.root.promise().id = id;
    // Listed with the owner before the first run, because a routine that ends during that run is
    // taken off the list by finish().
    owner.routines_.push_back(id);
    resume(slot);
    return isRunning(id) ? id : RoutineId{};
}

bool Scheduler::isRunning(RoutineId id) const {
    return routineSlot(id) != nullptr;
}

size_t Scheduler::runningRoutines() const {
    return routines_.size() - freeRoutines_.size();
}

void Scheduler::stop(RoutineId id) {
    RoutineSlot* s = routineSlot(id);
    if (!s) return;
    // A running coroutine must not be destroyed, so it is only marked here and resume() finishes
    // it after it suspends.
    if (s->executing) {
        s->stopRequested = true;  // ends when it next suspends
        return;
    }
    finish(id.index);
}

void Scheduler::wait(RoutineId id, WaitKind kind, float seconds, std::function<bool()> condition) {
    RoutineSlot* s = routineSlot(id);
    if (!s) return;
    // Next-frame and condition waits keep a due time of 0, as schedule() looks at it only for the
    // two timed kinds.
    double due = 0.0;
    if (kind == kGameTime) due = world_.time().time + std::max(0.0f, seconds);
    if (kind == kRealTime) due = world_.time().unscaledTime + std::max(0.0f, seconds);
    // The condition lives in the slot, one per routine, which keeps queue entries cheap to copy.
    if (kind == kUntil) s->condition = std::move(condition);
    schedule({due, seq_++, id.index, id.generation, false}, kind);
}

void Scheduler::setLeaf(RoutineId id, std::coroutine_handle<> leaf) {
    if (RoutineSlot* s = routineSlot(id)) s->leaf = leaf;
}

void Scheduler::resume(uint32_t slot) {
    routines_[slot].executing = true;
    routines_[slot].leaf.resume();
    // The table may have grown while the routine ran (it may start others): index again.
    RoutineSlot& s = routines_[slot];
    s.executing = false;
    // The innermost coroutine was resumed, but the outermost one decides whether the whole routine
    // is over.
    if (s.root.done() || s.stopRequested) finish(slot);
}

// The slot is released first, so code run by the report or by destructors in the frame already
// sees the routine as ended. An id {3, 0} stops resolving here because slot 3 moves on to
// generation 1.
void Scheduler::finish(uint32_t slot) {
    RoutineSlot& s = routines_[slot];
    const RoutineId id{slot, s.generation};
    Routine::Handle root = s.root;
    const ComponentId ownerId = s.owner;
    s.live = false;
    s.root = {};
    s.leaf = {};
    s.condition = nullptr;
    ++s.generation;
    freeRoutines_.push_back(slot);

    Component* owner = world_.resolve(ownerId);
    if (owner) owner->routines_.erase(id);
    // The error is stored in the promise, inside the coroutine frame, so it has to be reported
    // before the frame is destroyed. A routine stopped midway is not done and reports nothing.
    if (root.done() && root.promise().error) {
        try {
            std::rethrow_exception(root.promise().error);
        } catch (const std::exception& e) {
            const std::string where = owner ? "object '" + owner->gameObject().path() + "': " : "";
            world_.console().error(where + "routine failed: " + e.what());
        } catch (...) {
            world_.console().error("routine failed with an unknown error");
        }
    }
    root.destroy();
}

void Scheduler::fireRoutine(const Entry& e) {
    const RoutineSlot& s = routines_[e.slot];
    if (!s.live || s.generation != e.generation) return;
    resume(e.slot);
}

// ---------------------------------------------------------------------------------------------
// The drain

namespace {
// Time is a running sum of frame steps, so 30 steps of 1/60 s come to 0.4999...; a microsecond
// of slack lets a wait of 0.5 s end on the 30th frame as it should.
constexpr double kSlack = 1e-6;
}  // namespace

// Time stands still within a frame, so at time 10 a wait of 0.5 s goes to the queue for 10.5,
// while a wait of 0 s is staged. The test is the exact opposite of the one in drainTimed(), so new
// work cannot come due in the drain that scheduled it.
void Scheduler::schedule(Entry e, WaitKind kind) {
    const Time& t = world_.time();
    if (kind == kGameTime && e.due > t.time + kSlack)
        gameTime_.push(e);
    else if (kind == kRealTime && e.due > t.unscaledTime + kSlack)
        realTime_.push(e);
    else
        stage(e, kind);
}

void Scheduler::stage(Entry e, WaitKind kind) {
    staged_.push_back({e, kind, world_.time().frameCount});
}

void Scheduler::fire(const Entry& e) {
    if (e.isInvoke)
        fireInvoke(e);
    else
        fireRoutine(e);
}

// The FIFO stays sorted because an entry joins it only if it is not earlier than the last one.
// With 5.0 and 6.0 queued, 7.0 is appended and 5.5 goes to the heap.
void Scheduler::TimedQueue::push(const Entry& e) {
    if (head_ == fifo_.size() || !(fifo_.back() > e))
        fifo_.push_back(e);
    else
        heap_.push(e);
}

const Scheduler::Entry& Scheduler::TimedQueue::top() const {
    if (head_ == fifo_.size()) return heap_.top();
    if (heap_.empty()) return fifo_[head_];
    return heap_.top() > fifo_[head_] ? fifo_[head_] : heap_.top();
}

void Scheduler::TimedQueue::pop() {
    // This must choose the same side as top(), or the entry removed would not be the one just
    // read.
    if (head_ < fifo_.size() && (heap_.empty() || heap_.top() > fifo_[head_])) {
        if (++head_ == fifo_.size()) {
            fifo_.clear();
            head_ = 0;
        } else if (head_ > 1024 && head_ * 2 > fifo_.size()) {
            // Consumed entries are dropped only when they outnumber the rest, so the cost of
            // shifting is spread over many pops.
            fifo_.erase(fifo_.begin(), fifo_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
    } else {
        heap_.pop();
    }
}

void Scheduler::drainTimed(TimedQueue& heap, std::vector<Entry>& ready, double now) {
    size_t next = 0;
    while (true) {
        const bool heapDue = !heap.empty() && heap.top().due <= now + kSlack;
        const bool readyLeft = next < ready.size();
        if (!heapDue && !readyLeft) break;
        if (heapDue && (!readyLeft || !(heap.top() > ready[next]))) {
            // Copied, because pop() and anything the fired work pushes would invalidate the
            // reference.
            const Entry e = heap.top();
            heap.pop();
            fire(e);
        } else {
            fire(ready[next++]);
        }
    }
    ready.clear();
}

void Scheduler::drain() {
    const Time& t = world_.time();
    // Work staged during this frame waits for the next one.
    for (const Staged& s : staged_) {
        // An entry staged in frame 7 is kept back by the drain of frame 7 and released in frame 8.
        if (s.frame >= t.frameCount) {
            stagedKeep_.push_back(s);
            continue;
        }
        switch (s.kind) {
            case kGameTime:
                readyGame_.push_back(s.entry);
                break;
            case kRealTime:
                readyReal_.push_back(s.entry);
                break;
            case kNextFrame:
                nextFrame_.push_back(s.entry);
                break;
            case kUntil:
                until_.push_back(s.entry);
                break;
        }
    }
    staged_.swap(stagedKeep_);
    stagedKeep_.clear();

    drainTimed(gameTime_, readyGame_, t.time);
    drainTimed(realTime_, readyReal_, t.unscaledTime);
    // The list is emptied by the swap and keeps a buffer for later frames. Routines that wait
    // again are staged, so they do not extend this walk.
    scratch_.swap(nextFrame_);
    for (const Entry& e : scratch_) fireRoutine(e);
    scratch_.clear();

    // Conditions are tested in order; those still false wait for the next frame.
    scratch_.swap(until_);
    for (const Entry& e : scratch_) {
        RoutineSlot& s = routines_[e.slot];
        if (!s.live || s.generation != e.generation) continue;
        bool ready = false;
        try {
            // A wait without a condition is over at its first test, and one whose condition throws
            // is reported and resumed instead of failing every frame.
            ready = !s.condition || s.condition();
        } catch (const std::exception& ex) {
            world_.console().error(std::string("routine wait condition failed: ") + ex.what());
            ready = true;
        }
        if (ready) {
            // Cleared before resuming, since the routine may register its next condition in this
            // same slot.
            routines_[e.slot].condition = nullptr;
            fireRoutine(e);
        } else {
            until_.push_back(e);
        }
    }
    scratch_.clear();
}

}  // namespace engine
