/*
 * Keeps service time, the timers ordered by it, and the path of a callback from a service to the
 * app. deliver() applies at most one fault rule, then drops the callback, parks it in a timer or
 * the held list, or passes it to dispatch(), which logs it before handing it to the worker, the
 * queue or a direct call. Late and held callbacks come back through the same timers, so they move
 * only when advanceTo() is called.
 */
#include "platform/runtime/service_runtime.h"

#include <algorithm>
#include <chrono>

#include "engine/app/random.h"
#include "engine/base/console.h"
#include "engine/core/main_thread_queue.h"
#include "platform/event_log.h"
#include "services/clock/utc_clock.h"

namespace snipwell {

namespace {

// A held (out-of-order) callback goes out at the latest this long after it was due.
constexpr double kHoldSeconds = 2.0;

// A rule at 0 is used up, while a negative count never reaches 0 and goes on matching.
bool matches(const FaultRule& rule, const std::string& callback) {
    return rule.remaining != 0 && (rule.callback == "*" || rule.callback == callback);
}

}  // namespace

const char* callbackFaultName(CallbackFault f) {
    switch (f) {
        case CallbackFault::Duplicate:
            return "duplicate";
        case CallbackFault::OutOfOrder:
            return "out_of_order";
        case CallbackFault::Late:
            return "late";
        case CallbackFault::Never:
            return "never";
    }
    return "never";
}

// Compares with callbackFaultName() so each spelling exists once. Case matters, and a new fault
// must be added to this list as well.
std::optional<CallbackFault> callbackFaultFromName(const std::string& name) {
    for (CallbackFault f :
         {CallbackFault::Duplicate, CallbackFault::OutOfOrder, CallbackFault::Late, CallbackFault::Never})
        if (name == callbackFaultName(f)) return f;
    return std::nullopt;
}

ServiceRuntime::ServiceRuntime(std::shared_ptr<engine::MainThreadQueue> queue, engine::Random& random,
                               std::shared_ptr<UtcClock> clock, std::shared_ptr<EventLog> log, engine::Console& console)
    : queue_(std::move(queue)),
      random_(random),
      clock_(clock ? std::move(clock) : std::make_shared<SystemUtcClock>()),
      log_(std::move(log)),
      console_(console) {}

// The constructor keeps only a reference to the random source, so ownRandom_ must hold the object
// for as long as the runtime lives. The null queue makes callbacks run directly.
std::shared_ptr<ServiceRuntime> ServiceRuntime::standalone(std::shared_ptr<EventLog> log, engine::Console& console,
                                                           std::shared_ptr<UtcClock> clock, uint64_t seed) {
    auto random = std::make_shared<engine::Random>(seed);
    auto runtime = std::make_shared<ServiceRuntime>(nullptr, *random, std::move(clock), std::move(log), console);
    runtime->ownRandom_ = std::move(random);
    return runtime;
}

// Stopped before any member is destroyed, while whatever its callbacks use in here still exists.
ServiceRuntime::~ServiceRuntime() {
    worker_.stop();
}

void ServiceRuntime::advanceTo(double now) {
    // Service time never runs backwards; an earlier `now` leaves it where it was.
    now_ = std::max(now_, now);
    // Timers set during this advance wait for the next one, so nothing runs inside its cause.
    const TimerId limit = nextTimer_;
    // Within a microsecond counts as due: fixed frame steps do not add up to a latency exactly.
    auto it = timers_.begin();
    // Ten steps of 0.1 add up to 0.9999999999999999, and a timer due at 1.0 still fires on the
    // tenth.
    while (it != timers_.end() && it->first.first <= now_ + 1e-6) {
        if (it->first.second >= limit) {
            ++it;
            continue;
        }
        // Taken out of both maps before it runs, so a task that cancels its own id does nothing.
        // The scan then restarts, because the task may have added or erased timers and left the
        // iterator invalid.
        auto node = timers_.extract(it);
        dueOf_.erase(node.key().second);
        node.mapped()();
        it = timers_.begin();
    }
}

ServiceRuntime::TimerId ServiceRuntime::after(double delaySeconds, std::function<void()> task) {
    const TimerId id = nextTimer_++;
    const double due = now_ + std::max(delaySeconds, 0.0);
    // Keyed by due time, then id, so timers due together run in the order they were set. dueOf_
    // lets cancel() rebuild the key from the id alone.
    timers_.emplace(std::make_pair(due, id), std::move(task));
    dueOf_[id] = due;
    return id;
}

void ServiceRuntime::cancel(TimerId id) {
    const auto it = dueOf_.find(id);
    if (it == dueOf_.end()) return;
    timers_.erase({it->second, id});
    dueOf_.erase(it);
}

void ServiceRuntime::dropPending() {
    // Moved out first: a task's captures may cancel their own timers as they are destroyed.
    auto timers = std::move(timers_);
    auto held = std::move(held_);
    // Emptied before the two locals are destroyed at the end of the function, so a cancel() made
    // from there finds no id and returns.
    timers_.clear();
    dueOf_.clear();
    held_.clear();
}

bool ServiceRuntime::chance(double p) {
    if (p <= 0.0) return false;
    if (p >= 1.0) return true;
    return random_.value() < static_cast<float>(p);
}

void ServiceRuntime::deliver(const std::string& service, const std::string& callback, Params parameters,
                             std::function<void()> invoke, bool mayUseWorker) {
    ServiceSteering& steer = steering_[service];
    // Settled now and carried along with a late or held callback, so a later change of thread does
    // not affect it.
    const bool worker = mayUseWorker && steer.thread == DeliveryThread::Worker;
    for (FaultRule& rule : steer.faults) {
        // The name and count are tested first, so a rule that does not apply draws no random
        // number. One that applies but misses its chance leaves the callback to the next rule,
        // with its count untouched.
        if (!matches(rule, callback) || !chance(rule.probability)) continue;
        if (rule.remaining > 0) --rule.remaining;
        switch (rule.fault) {
            case CallbackFault::Never:
                // Held callbacks are not released by a lost one; they wait for the next delivery
                // or their timeout.
                record(service, callback, std::move(parameters), "lost", "callback");
                return;
            case CallbackFault::Duplicate:
                dispatch(service, callback, parameters, invoke, worker, "delivered");
                dispatch(service, callback, parameters, invoke, worker, "delivered again");
                releaseHeld(service);
                return;
            case CallbackFault::Late: {
                record(service, callback, parameters, "delayed", "callback");
                const double late = std::max(0.0, rule.lateSeconds);
                // The parameters are copied, since the caller's are gone when the timer fires. It
                // goes straight to dispatch(), so no fault is applied a second time.
                after(late, [this, service, callback, parameters, invoke, worker] {
                    dispatch(service, callback, parameters, invoke, worker, "delivered late");
                });
                return;
            }
            case CallbackFault::OutOfOrder: {
                record(service, callback, parameters, "held back", "callback");
                // Held at 10.0, a callback goes out right after another of its service delivered
                // at 10.5; if none comes, this timer releases it at 12.0.
                const TimerId timeout = after(kHoldSeconds, [this, service] { releaseHeld(service); });
                held_[service].push_back({callback, std::move(parameters), std::move(invoke), worker, timeout});
                return;
            }
        }
    }
    // The current callback goes first and the held ones after it, which is what puts them out of
    // order.
    dispatch(service, callback, parameters, invoke, worker, "delivered");
    releaseHeld(service);
}

void ServiceRuntime::releaseHeld(const std::string& service) {
    const auto it = held_.find(service);
    if (it == held_.end() || it->second.empty()) return;
    std::vector<Held> held = std::move(it->second);
    // Removed from the map before dispatching: without a queue the callback runs at once and may
    // deliver again, changing held_ during the loop.
    held_.erase(it);
    for (Held& h : held) {
        cancel(h.timeout);
        dispatch(service, h.callback, h.parameters, h.invoke, h.worker, "delivered out of order");
    }
}

void ServiceRuntime::dispatch(const std::string& service, const std::string& callback, const Params& parameters,
                              const std::function<void()>& invoke, bool worker, const char* outcome) {
    Params p = parameters;
    if (worker) p["thread"] = "worker";
    // Logged before it is handed over, so its line precedes anything the callback itself logs.
    record(service, callback, std::move(p), outcome, "callback");
    // A duplicate counts twice and a lost callback not at all; one with no function to run is
    // still logged and counted.
    ++delivered_;
    if (!invoke) return;
    if (worker)
        worker_.post(invoke);
    else if (queue_)
        queue_->post(invoke);
    else
        invoke();
}

void ServiceRuntime::record(const std::string& service, const std::string& event, Params parameters,
                            const std::string& outcome, const char* kind, Params extra) {
    if (!log_) return;
    // Anything but an object, such as the null of a default Params, is logged as {} so that the
    // field has one shape.
    if (!parameters.is_object()) parameters = Params::object();
    Params line = Params::object();
    line["service"] = service;
    line["event"] = event;
    line["kind"] = kind;
    line["time"] = now_;
    line["parameters"] = std::move(parameters);
    line["outcome"] = outcome;
    // A default `extra` is null and adds nothing; a key already on the line is overwritten.
    if (extra.is_object())
        for (auto& [k, v] : extra.items()) line[k] = v;
    log_->append(line);
}

}  // namespace snipwell
