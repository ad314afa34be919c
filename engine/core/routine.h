#pragma once
// Resumable routines as C++20 coroutines. A component starts one with startRoutine(); inside it,
//   co_await wait::seconds(1.5f);      // game time: stands still while the time scale is 0
//   co_await wait::realSeconds(1.0f);  // unscaled time
//   co_await wait::nextFrame();
//   co_await wait::until([&] { return ready; });
//   T value = co_await wait::result(pending);  // a Pending<T> (pending.h)
//   co_await otherRoutine();           // runs a nested routine to its end
// Every wait, even wait::seconds(0), lasts at least until the next frame. A routine belongs to the
// component that started it and is ended without resuming when that object is deactivated or
// destroyed. Waiting on a result is the one exception to the frame rule: a result already there
// goes on at once; otherwise the routine goes on at the scheduler point of the first later frame
// that finds it there (one set from another thread arrives at the start of a frame and is seen
// at that frame's scheduler point). A result that never comes leaves the routine waiting.

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/ids.h"
#include "engine/core/pending.h"

namespace engine {

class World;

using RoutineHandle = RoutineId;

namespace wait {
struct Seconds {
    float seconds;
};
struct RealSeconds {
    float seconds;
};
struct NextFrame {};
struct Until {
    std::function<bool()> condition;
};

inline Seconds seconds(float s) {
    return {s};
}
inline RealSeconds realSeconds(float s) {
    return {s};
}
inline NextFrame nextFrame() {
    return {};
}
inline Until until(std::function<bool()> condition) {
    return {std::move(condition)};
}

template <class T>
struct Result {
    Pending<T> pending;
};
template <class T>
Result<T> result(Pending<T> pending) {
    return {std::move(pending)};
}
}  // namespace wait

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    /// Suspends the routine until the scheduler resumes it.
    struct WaitAwaiter {
        promise_type& promise;
        int kind;  // Scheduler::WaitKind
        float seconds;
        std::function<bool()> condition;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const;
        void await_resume() const noexcept {}
    };

    /// Suspends the routine until a result has arrived, then hands it over (a copy).
    template <class T>
    struct ResultAwaiter {
        promise_type& promise;
        Pending<T> pending;
        bool await_ready() const noexcept { return pending.ready(); }
        void await_suspend(std::coroutine_handle<>) const {
            waitUntil(promise, [p = pending] { return p.ready(); });
        }
        T await_resume() const { return *pending.value(); }
    };

    /// Runs a nested routine; the parent continues once it has finished.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        World* world = nullptr;
        RoutineId id;
        Handle parent;
        std::exception_ptr error;

        /// Frames come from a per-thread pool of recently ended ones: a tool that starts its
        /// routines each time it is taken allocates nothing once the level has run a while.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
        /// Fills the calling thread's pool with a few frames of every pooled size, once.
        static void makeFramesAhead();

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        WaitAwaiter await_transform(wait::Seconds w);
        WaitAwaiter await_transform(wait::RealSeconds w);
        WaitAwaiter await_transform(wait::NextFrame);
        WaitAwaiter await_transform(wait::Until w);
        ChildAwaiter await_transform(Routine&& child);
        template <class T>
        ResultAwaiter<T> await_transform(wait::Result<T> w) {
            return {*this, std::move(w.pending)};
        }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    /// Hands the coroutine frame over to its runner (the world's routine table).
    Handle release() { return std::exchange(handle_, {}); }

private:
    static void waitUntil(promise_type& promise, std::function<bool()> condition);
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

}  // namespace engine
