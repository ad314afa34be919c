#include "engine/core/routine.h"

#include "engine/core/scheduler.h"
#include "engine/core/world.h"

namespace engine {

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
Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) { return {child.handle_}; }

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& p = child.promise();
    p.world = parent.promise().world;
    p.id = parent.promise().id;
    p.parent = parent;
    p.world->scheduler().setLeaf(p.id, child);
    return child;
}

void Routine::ChildAwaiter::await_resume() const {
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
    promise_type& p = self.promise();
    if (p.parent) {
        p.world->scheduler().setLeaf(p.id, p.parent);
        return p.parent;
    }
    return std::noop_coroutine();
}

}  // namespace engine
