#pragma once
// The base of every simulated service: its name in the event log, the shared runtime, and timers
// and callbacks that are dropped once the service object is gone.

#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/service_runtime.h"

namespace snipwell {

class SimulatedService {
public:
    const std::string& serviceName() const { return name_; }
    ServiceRuntime& runtime() { return *runtime_; }

protected:
    SimulatedService(std::shared_ptr<ServiceRuntime> runtime, std::string name)
        : runtime_(std::move(runtime)), name_(std::move(name)) {}
    ~SimulatedService() = default;
    // A copy would share alive_, so tasks of a destroyed original would still run.
    SimulatedService(const SimulatedService&) = delete;
    SimulatedService& operator=(const SimulatedService&) = delete;

    using Params = ServiceRuntime::Params;

    ServiceRuntime::TimerId after(double delaySeconds, std::function<void()> task) {
        return runtime_->after(delaySeconds, guarded(std::move(task)));
    }
    void cancel(ServiceRuntime::TimerId id) { runtime_->cancel(id); }
    void record(const std::string& call, Params parameters, const std::string& outcome) {
        runtime_->record(name_, call, std::move(parameters), outcome, "call");
    }
    void deliver(const std::string& callback, Params parameters, std::function<void()> invoke,
                 bool mayUseWorker = true) {
        runtime_->deliver(name_, callback, std::move(parameters), guarded(std::move(invoke)), mayUseWorker);
    }

    std::shared_ptr<ServiceRuntime> runtime_;

    /// `fn`, run only while this service lives.
    std::function<void()> guarded(std::function<void()> fn) {
        // The reference is weak because a strong one would let each waiting task keep the token
        // alive.
        return [alive = std::weak_ptr<char>(alive_), fn = std::move(fn)] {
            if (auto keep = alive.lock()) fn();
        };
    }

private:
    std::string name_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace snipwell
