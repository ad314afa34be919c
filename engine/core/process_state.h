#pragma once
// Process-wide values: a manager's static instance, a counter shared by every object of a level.
// They outlive scene loads on purpose; each registers how to return to its first value, so that
// a test (or a world made afresh) starts from a clean process with ProcessState::resetAll().

#include <functional>
#include <utility>

namespace engine {

class ProcessState {
public:
    /// Registers a reset; call once per process-wide value, typically from its constructor.
    static void onReset(std::function<void()> reset);
    /// Runs every registered reset, in registration order.
    static void resetAll();
};

/// A process-wide value of plain type that resets to the value it was made with.
///   static inline engine::ProcessValue<int> TotalHairs{0};
template <class T>
class ProcessValue {
public:
    explicit ProcessValue(T initial) : initial_(initial), value_(std::move(initial)) {
        ProcessState::onReset([this] { value_ = initial_; });
    }
    ProcessValue(const ProcessValue&) = delete;
    ProcessValue& operator=(const ProcessValue&) = delete;

    ProcessValue& operator=(T v) {
        value_ = std::move(v);
        return *this;
    }
    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    T* operator->() { return &value_; }
    operator const T&() const { return value_; }  // NOLINT(google-explicit-constructor): reads like the value
    /// A value that is a weak reference (ObjectRef, WorldRef) reads like one: `target.get()`.
    auto get() const requires requires(const T& t) { t.get(); }
    { return value_.get(); }

private:
    T initial_;
    T value_;
};

}  // namespace engine
