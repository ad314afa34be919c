#pragma once
// One SDK-style background thread that runs posted work in order. Stopping it (or destroying it)
// drops what has not run yet and joins the thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace snipwell {

class WorkerThread {
public:
    WorkerThread() = default;
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    /// Any thread; starts the thread on first use.
    void post(std::function<void()> work);
    /// Waits until everything posted so far has run (tests).
    void flush();
    void stop();
    bool isWorkerThread() const {
        std::lock_guard lock(mutex_);
        return std::this_thread::get_id() == id_;
    }

private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> work_;
    bool stopping_ = false;
    bool busy_ = false;
    std::thread thread_;
    std::thread::id id_;
};

}  // namespace snipwell
