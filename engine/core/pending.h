#pragma once
// An asynchronous result that routines wait on (a store's review flow, a consent form, a remote
// fetch). Whoever produces it keeps the Promise<T>; whoever waits holds a Pending<T>:
//   Promise<ReviewOutcome> outcome;
//   sdk.requestReview([outcome, queue = world.mainThreadQueue()](ReviewOutcome r) {
//       outcome.resolveFrom(*queue, r);  // on the SDK's thread
//   });
//   const ReviewOutcome r = co_await wait::result(outcome.pending());
// A result is set on the main thread, directly or through the main-thread queue; the first one
// stands. A waiting routine goes on at the scheduler point of the first frame that finds the
// result there (see routine.h). Promise and Pending are handles: copies share one result.

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/main_thread_queue.h"

namespace engine {

template <class T>
class Promise;

namespace detail {
template <class T>
struct PendingState {
    std::optional<T> value;
};
}  // namespace detail

template <class T>
class Pending {
public:
    /// A result that never arrives.
    Pending() = default;

    /// Main thread only.
    bool ready() const { return state_ && state_->value.has_value(); }
    /// The result, or null while it has not arrived. Main thread only.
    const T* value() const { return ready() ? &*state_->value : nullptr; }

private:
    friend class Promise<T>;
    explicit Pending(std::shared_ptr<const detail::PendingState<T>> state) : state_(std::move(state)) {}
    std::shared_ptr<const detail::PendingState<T>> state_;
};

template <class T>
class Promise {
public:
    Promise() : state_(std::make_shared<detail::PendingState<T>>()) {}

    Pending<T> pending() const { return Pending<T>(state_); }
    /// Main thread only.
    bool resolved() const { return state_->value.has_value(); }
    /// Main thread only. False (and the earlier result kept) when already resolved.
    bool resolve(T value) const {
        if (state_->value) return false;
        state_->value.emplace(std::move(value));
        return true;
    }
    /// Any thread: the result is set when `queue` next drains.
    void resolveFrom(MainThreadQueue& queue, T value) const {
        queue.post([state = state_, v = std::move(value)]() mutable {
            if (!state->value) state->value.emplace(std::move(v));
        });
    }

private:
    std::shared_ptr<detail::PendingState<T>> state_;
};

}  // namespace engine
