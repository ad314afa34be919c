#pragma once
// What every simulated service shares: service time (the frame's unscaled seconds, advanced by
// ServicePump at the start of each frame's input phase), timers, the seeded random source, the UTC
// clock, the event log, and callback delivery.
//
// A callback is never run inside the call that caused it. When due it is written to the event log
// and handed to the main thread through the world's main-thread queue (so it runs at the start of
// the next frame's input phase) or, when the sandbox asks, to the service's SDK thread. The
// sandbox's faults apply on the way: a callback may arrive twice, after the next one, late, or never.
//
// Main thread only, except what the delivered callbacks themselves do.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/steering.h"
#include "platform/runtime/worker_thread.h"

namespace engine {
class Console;
class DiskWriter;
class MainThreadQueue;
class Random;
}  // namespace engine

namespace snipwell {

class EventLog;
class UtcClock;

class ServiceRuntime {
public:
    using Params = nlohmann::ordered_json;
    using TimerId = uint64_t;

    /// `queue` null: due callbacks run inside advanceTo (tests of one stand-in). `log` may be null.
    ServiceRuntime(std::shared_ptr<engine::MainThreadQueue> queue, engine::Random& random,
                   std::shared_ptr<UtcClock> clock, std::shared_ptr<EventLog> log, engine::Console& console);
    /// A runtime with its own random source and the system clock, advanced by hand (tests).
    static std::shared_ptr<ServiceRuntime> standalone(std::shared_ptr<EventLog> log, engine::Console& console,
                                                      std::shared_ptr<UtcClock> clock = nullptr, uint64_t seed = 0);
    ~ServiceRuntime();
    ServiceRuntime(const ServiceRuntime&) = delete;
    ServiceRuntime& operator=(const ServiceRuntime&) = delete;

    /// Service seconds as of the last advance.
    double now() const { return now_; }
    /// Runs the timers due by `now`, in due order. Cheap when nothing is due.
    void advanceTo(double now);
    /// Main thread, at the end of a frame: waits until the SDK thread has delivered what this
    /// frame's advance handed it. It runs alongside the frame, as on a device, and its callbacks
    /// reach the next frame's drain however fast the frames go.
    void settle() { worker_.flush(); }
    /// Whether a timer is pending at all (an idle runtime has none).
    bool idle() const { return timers_.empty(); }

    /// Runs `task` on the main thread inside the advance that reaches now + `delaySeconds`
    /// (never before the next advance).
    TimerId after(double delaySeconds, std::function<void()> task);
    void cancel(TimerId id);
    /// Drops every pending timer and held callback unrun. Their tasks may hold the services that
    /// hold this runtime; the platform drops them when it goes, so that nothing keeps the other alive.
    void dropPending();

    /// Hands a callback to the app: faults of `service`'s steering, the event log, the thread.
    /// `mayUseWorker` is false for callbacks the service always raises on the main thread.
    void deliver(const std::string& service, const std::string& callback, Params parameters,
                 std::function<void()> invoke, bool mayUseWorker = true);

    /// Writes a call the app made (kind "call") or anything else worth seeing to the event log.
    /// `extra` fields follow the outcome on the line.
    void record(const std::string& service, const std::string& event, Params parameters, const std::string& outcome,
                const char* kind = "call", Params extra = {});

    void steer(const std::string& service, ServiceSteering steering) { steering_[service] = std::move(steering); }
    ServiceSteering& steering(const std::string& service) { return steering_[service]; }

    engine::Random& random() { return random_; }
    /// True with probability `p` (0 and 1 draw nothing, so fixed settings do not shift the sequence).
    bool chance(double p);
    UtcClock& clock() { return *clock_; }
    const std::shared_ptr<UtcClock>& sharedClock() const { return clock_; }
    engine::Console& console() { return console_; }
    /// Where the services' state files are written off the calling thread; null: written in place.
    engine::DiskWriter* diskWriter() const { return diskWriter_; }
    void setDiskWriter(engine::DiskWriter* writer) { diskWriter_ = writer; }
    EventLog* log() { return log_.get(); }
    WorkerThread& worker() { return worker_; }
    /// Callbacks delivered so far (faults included), for tests.
    uint64_t delivered() const { return delivered_; }

private:
    engine::DiskWriter* diskWriter_ = nullptr;
    void dispatch(const std::string& service, const std::string& callback, const Params& parameters,
                  const std::function<void()>& invoke, bool worker, const char* outcome);
    void releaseHeld(const std::string& service);

    struct Held {
        std::string callback;
        Params parameters;
        std::function<void()> invoke;
        bool worker;
        TimerId timeout;
    };

    std::shared_ptr<engine::Random> ownRandom_;
    std::shared_ptr<engine::MainThreadQueue> queue_;
    engine::Random& random_;
    std::shared_ptr<UtcClock> clock_;
    std::shared_ptr<EventLog> log_;
    engine::Console& console_;
    double now_ = 0.0;
    TimerId nextTimer_ = 1;
    std::map<std::pair<double, TimerId>, std::function<void()>> timers_;
    std::unordered_map<TimerId, double> dueOf_;
    std::map<std::string, ServiceSteering> steering_;
    std::map<std::string, std::vector<Held>> held_;
    uint64_t delivered_ = 0;
    WorkerThread worker_;  // last: joined before the rest goes
};

}  // namespace snipwell
