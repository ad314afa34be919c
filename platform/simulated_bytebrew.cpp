/*
 * Imitates the ByteBrew SDK by turning each call into a ByteBrewCall with an outcome, which
 * record() writes to the runtime's log and appends to an in-memory list. initialize() schedules a
 * delayed callback that settles initialized_, and the event methods read that flag to choose
 * between "sent" and "dropped". A dropped event is not sent later, so callers have to wait for
 * initialisation. Time comes from the runtime, which onFrame advances only when this object
 * created it.
 */
#include "platform/simulated_bytebrew.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/base/console.h"
#include "platform/event_log.h"
#include "platform/runtime/service_runtime.h"

namespace snipwell {

SimulatedByteBrew::SimulatedByteBrew(std::shared_ptr<ServiceRuntime> runtime, SimulatedByteBrewOptions options)
    : SimulatedService(std::move(runtime), "bytebrew"), options_(options) {}

SimulatedByteBrew::SimulatedByteBrew(std::shared_ptr<EventLog> log, engine::Console& console,
                                     SimulatedByteBrewOptions options)
    : SimulatedService(ServiceRuntime::standalone(std::move(log), console), "bytebrew"),
      ownsRuntime_(true),
      options_(options) {}

SimulatedByteBrew::~SimulatedByteBrew() = default;

void SimulatedByteBrew::initialize() {
    // Holds the state from before this attempt, so the entry for a first call says initialized:
    // false.
    ByteBrewCall call{"InitializeByteBrew", {}, {}, initialized_, ""};
    if (initialized_) {
        call.outcome = "already initialized";
    } else if (pending_) {
        call.outcome = "already pending";
    } else {
        // Reached on the first call and again after a failed attempt, which clears pending_
        // without setting initialized_. started_ stays true from here on, even after a failure.
        call.outcome = "started";
        started_ = true;
        pending_ = true;
        // The latency is read now, with a negative one taken as 0, but initFails only when the
        // callback runs, so changing options() while an attempt is pending still decides its
        // result.
        after(std::max(0.0, options_.initLatencySeconds), [this] {
            pending_ = false;
            initialized_ = !options_.initFails;
            if (initialized_)
                runtime_->console().info("ByteBrew: initialised");
            else
                runtime_->console().error(
                    "ByteBrew: initialisation failed; events are dropped until a later attempt succeeds");
            record({"InitializationFinished", {}, {}, initialized_, initialized_ ? "succeeded" : "failed"});
        });
    }
    record(std::move(call));
}

// This overload logs no "value" key at all, so a missing value can be told from an empty one.
void SimulatedByteBrew::newProgressionEvent(ByteBrewProgressionTypes type, const std::string& environment,
                                            const std::string& stage) {
    record(
        {"NewProgressionEvent",
         {{"progressionType", std::string(progressionTypeName(type))}, {"environment", environment}, {"stage", stage}},
         {},
         initialized_,
         initialized_ ? "sent" : "dropped"});
}

void SimulatedByteBrew::newProgressionEvent(ByteBrewProgressionTypes type, const std::string& environment,
                                            const std::string& stage, const std::string& value) {
    record({"NewProgressionEvent",
            {{"progressionType", std::string(progressionTypeName(type))},
             {"environment", environment},
             {"stage", stage},
             {"value", value}},
            {},
            initialized_,
            initialized_ ? "sent" : "dropped"});
}

void SimulatedByteBrew::newCustomEvent(const std::string& eventName, const ByteBrewParameters& parameters) {
    record({"NewCustomEvent", {{"eventName", eventName}}, parameters, initialized_, initialized_ ? "sent" : "dropped"});
}

void SimulatedByteBrew::trackAdEvent(ByteBrewAdTypes type, const std::string& adLocation, const std::string& adId,
                                     const std::string& adProvider) {
    record({"TrackAdEvent",
            {{"adType", std::string(adTypeName(type))},
             {"adLocation", adLocation},
             {"adId", adId},
             {"adProvider", adProvider}},
            {},
            initialized_,
            initialized_ ? "sent" : "dropped"});
}

// Does nothing on a shared runtime, so its time is not advanced from here as well.
void SimulatedByteBrew::onFrame(double unscaledNow) {
    if (ownsRuntime_) runtime_->advanceTo(unscaledNow);
}

// With a latency of 0.5, an event at 0.2 seconds is dropped and one at 0.8 is sent: calls() then
// holds four entries, counting the initialisation call and its result, and this returns copies of
// just the last.
std::vector<ByteBrewCall> SimulatedByteBrew::sentEvents() const {
    std::vector<ByteBrewCall> out;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
                 [](const ByteBrewCall& c) { return c.outcome == "sent"; });
    return out;
}

// Sub-parameters are nested under their own key, and left out when empty, so they cannot overwrite
// a parameter of the same name.
void SimulatedByteBrew::record(ByteBrewCall call) {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& [k, v] : call.parameters) parameters[k] = v;
    if (!call.subParameters.empty()) parameters["subParameters"] = call.subParameters;
    runtime_->record(serviceName(), call.event, std::move(parameters), call.outcome,
                     call.event == "InitializationFinished" ? "callback" : "call", {{"initialized", call.initialized}});
    // Moved only after the log entry is written, since the lines above still read the call.
    calls_.push_back(std::move(call));
}

}  // namespace snipwell
