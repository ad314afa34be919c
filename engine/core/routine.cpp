/*
 * Implements the coroutine side of routines: pooled frames, the awaiters behind co_await, and the
 * hand-over between nested routines. A wait registers with the scheduler under the promise's id
 * and returns control to whoever resumed the routine. A nested routine takes over its parent's
 * world and id, so the scheduler sees the whole chain as one routine and resumes its innermost
 * frame, the leaf. When a nested routine ends, the leaf moves back to the parent, which runs on at
 * once.
 */
#include "engine/core/routine.h"

#include "engine/core/sanitizer.h"
#include "engine/core/scheduler.h"
#include "engine/core/world.h"

namespace engine {

namespace {
constexpr bool kPoolFrames = !kAddressSanitizer;

// Ended frames kept for reuse, by size rounded up to kGrain; larger frames are not pooled.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 16;
constexpr std::size_t kKeptPerClass = 16;
// Made with the first scheduler of the thread, for each size: the routines a level starts in play
// (a tool's events, a panel's timers) find theirs without allocating.
constexpr std::size_t kMadeAhead = 4;

struct FramePool {
    void* frames[kClasses][kKeptPerClass];
    std::size_t counts[kClasses];
    bool madeAhead;
};
// Trivially destructible: frames ended after the thread's last use stay with it.
thread_local FramePool framePool{};

// Sizes 1 to 64 give class 0, 65 gives 1 and 1024 gives 15; 1025 gives 16, which equals kClasses
// and is not pooled.
std::size_t frameClass(std::size_t size) {
    return (size + kGrain - 1) / kGrain - 1;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = frameClass(size);
    if (!kPoolFrames || c >= kClasses) return ::operator new(size);
    FramePool& pool = framePool;
    if (pool.counts[c] > 0) return pool.frames[c][--pool.counts[c]];
    // Allocates the full class size rather than just size, because the block may later serve a
    // larger frame of the same class.
    return ::operator new((c + 1) * kGrain);
}

void Routine::promise_type::makeFramesAhead() {
    FramePool& pool = framePool;
    if (!kPoolFrames || pool.madeAhead) return;
    pool.madeAhead = true;
    for (std::size_t k = 0; k < kClasses; ++k)
        while (pool.counts[k] < kMadeAhead) pool.frames[k][pool.counts[k]++] = ::operator new((k + 1) * kGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = frameClass(size);
    if (!kPoolFrames || c >= kClasses) return ::operator delete(frame);
    FramePool& pool = framePool;
    if (pool.counts[c] < kKeptPerClass) {
        pool.frames[c][pool.counts[c]++] = frame;
        return;
    }
    ::operator delete(frame);
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::WaitAwaiter::await_suspend(std::coroutine_handle<>) const {
    promise.world->scheduler().wait(promise.id, static_cast<Scheduler::WaitKind>(kind), seconds, condition);
}

void Routine::waitUntil(promise_type& promise, std::function<bool()> condition) {
    promise.world->scheduler().wait(promise.id, Scheduler::kUntil, 0.0f, std::move(condition));
}

Routine::WaitAwaiter Routine::promise_type::await_transform(wait::Seconds w) {
    return {*this, Scheduler::kGameTime, w.seconds, nullptr};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(wait::RealSeconds w) {
    return {*this, Scheduler::kRealTime, w.seconds, nullptr};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(wait::NextFrame) {
    return {*this, Scheduler::kNextFrame, 0.0f, nullptr};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(wait::Until w) {
    return {*this, Scheduler::kUntil, 0.0f, std::move(w.condition)};
}
Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    // The awaiter only borrows the handle: the awaited Routine object still owns the frame and
    // must last until the wait is over.
    return {child.handle_};
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& p = child.promise();
    // World and id must be in place before the child runs, since its first wait uses both.
    p.world = parent.promise().world;
    p.id = parent.promise().id;
    p.parent = parent;
    p.world->scheduler().setLeaf(p.id, child);
    return child;
}

void Routine::ChildAwaiter::await_resume() const {
    // An exception that ended the child comes out at the parent's co_await; if no level catches
    // it, it ends up in the root's promise.
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
    promise_type& p = self.promise();
    if (p.parent) {
        p.world->scheduler().setLeaf(p.id, p.parent);
        return p.parent;
    }
    // A root stays suspended at its end, so the scheduler can still see done() and read the error
    // before destroying the frame.
    return std::noop_coroutine();
}

}  // namespace engine
