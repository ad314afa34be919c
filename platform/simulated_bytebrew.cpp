#include "platform/simulated_bytebrew.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/app/console.h"
#include "platform/event_log.h"

namespace snipwell {

SimulatedByteBrew::SimulatedByteBrew(std::shared_ptr<EventLog> log, engine::Console& console,
                                     SimulatedByteBrewOptions options)
    : log_(std::move(log)), console_(console), options_(options) {}

void SimulatedByteBrew::initialize() {
    ByteBrewCall call{"InitializeByteBrew", {}, {}, initialized_, ""};
    if (initialized_) {
        call.outcome = "already initialized";
    } else if (pending_) {
        call.outcome = "already pending";
    } else {
        call.outcome = "started";
        pending_ = true;
        due_ = now_ + std::max(0.0, options_.initLatencySeconds);
    }
    record(std::move(call));
}

void SimulatedByteBrew::newProgressionEvent(ByteBrewProgressionTypes type, const std::string& environment,
                                            const std::string& stage) {
    record(
        {"NewProgressionEvent",
         {{"progressionType", std::string(progressionTypeName(type))}, {"environment", environment}, {"stage", stage}},
         {},
         initialized_,
         initialized_ ? "sent" : "dropped"});
}

void SimulatedByteBrew::newCustomEvent(const std::string& eventName, const ByteBrewParameters& parameters) {
    record({"NewCustomEvent", {{"eventName", eventName}}, parameters, initialized_, initialized_ ? "sent" : "dropped"});
}

void SimulatedByteBrew::onFrame(double unscaledNow) {
    now_ = unscaledNow;
    // Within a microsecond counts as due: fixed frame steps do not add up to the latency exactly.
    if (!pending_ || now_ + 1e-6 < due_) return;
    pending_ = false;
    initialized_ = !options_.initFails;
    if (initialized_)
        console_.info("ByteBrew: initialised");
    else
        console_.error("ByteBrew: initialisation failed; events are dropped until a later attempt succeeds");
    record({"InitializationFinished", {}, {}, initialized_, initialized_ ? "succeeded" : "failed"});
}

std::vector<ByteBrewCall> SimulatedByteBrew::sentEvents() const {
    std::vector<ByteBrewCall> out;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
                 [](const ByteBrewCall& c) { return c.outcome == "sent"; });
    return out;
}

void SimulatedByteBrew::record(ByteBrewCall call) {
    if (log_) {
        nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
        for (const auto& [k, v] : call.parameters) parameters[k] = v;
        if (!call.subParameters.empty()) parameters["subParameters"] = call.subParameters;
        log_->append({{"service", "bytebrew"},
                      {"event", call.event},
                      {"parameters", parameters},
                      {"initialized", call.initialized},
                      {"outcome", call.outcome}});
    }
    calls_.push_back(std::move(call));
}

}  // namespace snipwell
