#pragma once
// An asynchronous Google Play operation (PlayAsyncOperation): a routine waits until IsDone, then
// reads the error code (0 = no error) and, on success, the result. It completes on the main thread
// at the frame's service point; the stand-in completes it through complete().

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace snipwell::play {

/// A result-less operation's result.
struct VoidResult {};

template <class Result, class Error>
class PlayAsyncOperation {
public:
    bool IsDone() const { return done_; }
    bool IsSuccessful() const { return done_ && error_ == Error{}; }
    Error GetError() const { return error_; }
    /// The result; only meaningful when successful.
    const Result& GetResult() const { return *result_; }

    /// Raised once when the operation completes (or at once if already done).
    void onCompleted(std::function<void(const PlayAsyncOperation&)> fn) {
        if (done_)
            fn(*this);
        else
            completed_ = std::move(fn);
    }

    /// For the implementation: finishes the operation.
    void complete(Error error, std::optional<Result> result = std::nullopt) {
        if (done_) return;
        done_ = true;
        error_ = error;
        result_ = std::move(result);
        if (completed_) std::exchange(completed_, {})(*this);
    }

private:
    bool done_ = false;
    Error error_{};
    std::optional<Result> result_;
    std::function<void(const PlayAsyncOperation&)> completed_;
};

template <class Result, class Error>
using PlayOperationPtr = std::shared_ptr<PlayAsyncOperation<Result, Error>>;

}  // namespace snipwell::play
