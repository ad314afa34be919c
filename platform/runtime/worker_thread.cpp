/*
 * Passes work through a queue guarded by mutex_ to one lazily started thread. wake_ tells that
 * thread about work or a stop, and idle_ tells flush() that nothing is queued or running. Stopping
 * is final: later posts are dropped.
 */
#include "platform/runtime/worker_thread.h"

#include <exception>

namespace snipwell {

WorkerThread::~WorkerThread() {
    stop();
}

void WorkerThread::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { run(); });
        id_ = thread_.get_id();
    }
    work_.push_back(std::move(work));
    wake_.notify_one();
}

void WorkerThread::flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return (work_.empty() && !busy_) || stopping_; });
}

void WorkerThread::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        work_.clear();
        wake_.notify_all();
        idle_.notify_all();
    }
    // Work that calls stop() runs on this very thread, which cannot join itself.
    if (thread_.joinable() && std::this_thread::get_id() != thread_.get_id()) thread_.join();
}

void WorkerThread::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !work_.empty(); });
        if (stopping_) return;
        std::function<void()> next = std::move(work_.front());
        work_.pop_front();
        busy_ = true;
        // Unlocked during the call because work may itself call post(), which takes the same
        // mutex; busy_ keeps flush() waiting meanwhile.
        lock.unlock();
        try {
            next();
        } catch (const std::exception&) {
            // A throwing listener must not take the SDK thread down; the real SDKs swallow it too.
        }
        lock.lock();
        busy_ = false;
        if (work_.empty()) idle_.notify_all();
    }
}

}  // namespace snipwell
