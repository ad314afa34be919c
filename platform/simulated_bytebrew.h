#pragma once
// A stand-in for the ByteBrew SDK on the desktop. It behaves as the real SDK does towards the
// game: initialisation is asynchronous, finishes (or fails) after a latency, and its result is
// delivered on the main thread by ByteBrewPump; events that arrive before initialisation has
// finished are dropped, not queued, as the SDK accepts events only once it is initialised. Every
// call is recorded in memory and appended to the analytics event log:
//   {"service": "bytebrew", "event": "NewProgressionEvent",
//    "parameters": {"environment": "Male", "progressionType": "Started", "stage": "Shaving"},
//    "initialized": true, "outcome": "sent"}
// Custom events carry {"eventName": ..., "subParameters": {...}}; the end of initialisation is
// logged as the event "InitializationFinished" with the outcome "succeeded" or "failed".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/bytebrew/bytebrew_sdk.h"

namespace engine {
class Console;
}

namespace snipwell {

class EventLog;

struct SimulatedByteBrewOptions {
    /// Seconds from the initialisation call to the frame that delivers its result.
    double initLatencySeconds = 0.5;
    /// Every initialisation attempt fails (no network, a bad key); a later attempt may be made.
    bool initFails = false;
};

/// One call as the stand-in saw it.
struct ByteBrewCall {
    /// "InitializeByteBrew", "NewProgressionEvent", "NewCustomEvent" or "InitializationFinished".
    std::string event;
    /// Progression: progressionType, environment, stage. Custom: eventName.
    std::map<std::string, std::string> parameters;
    /// A custom event's sub-parameters.
    ByteBrewParameters subParameters;
    /// Whether initialisation had finished when the call came.
    bool initialized = false;
    /// Events: "sent" or "dropped". Initialisation: "started", "already initialized", "already
    /// pending", then "succeeded" or "failed".
    std::string outcome;
};

class SimulatedByteBrew : public ByteBrewSdk {
public:
    /// `log` may be null (tests that only look at the calls).
    SimulatedByteBrew(std::shared_ptr<EventLog> log, engine::Console& console, SimulatedByteBrewOptions options = {});

    void initialize() override;
    bool isInitialized() const override { return initialized_; }
    void newProgressionEvent(ByteBrewProgressionTypes type, const std::string& environment,
                             const std::string& stage) override;
    void newCustomEvent(const std::string& eventName, const ByteBrewParameters& parameters) override;
    void onFrame(double unscaledNow) override;

    SimulatedByteBrewOptions& options() { return options_; }
    bool isInitializationPending() const { return pending_; }
    /// Every call in order.
    const std::vector<ByteBrewCall>& calls() const { return calls_; }
    /// The events that went out, in order.
    std::vector<ByteBrewCall> sentEvents() const;

private:
    void record(ByteBrewCall call);

    std::shared_ptr<EventLog> log_;
    engine::Console& console_;
    SimulatedByteBrewOptions options_;
    bool initialized_ = false;
    bool pending_ = false;
    double now_ = 0.0;
    double due_ = 0.0;
    std::vector<ByteBrewCall> calls_;
};

}  // namespace snipwell
