#pragma once
// A stand-in for the ByteBrew SDK on the desktop. It behaves as the real SDK does towards the
// game: initialisation is asynchronous and finishes (or fails) after a latency, at the frame's
// service point; events that arrive before initialisation has finished are dropped, not queued, as
// the SDK accepts events only once it is initialised. Every call is recorded in memory and written
// to the event log:
//   {"service": "bytebrew", "event": "NewProgressionEvent", "kind": "call", "time": 1.5, "utc": ...,
//    "parameters": {"environment": "Male", "progressionType": "Started", "stage": "Shaving"},
//    "outcome": "sent", "initialized": true}
// Custom events carry {"eventName": ..., "subParameters": {...}}, ad events {"adType", "adLocation",
// "adId", "adProvider"}; the end of initialisation is logged as "InitializationFinished" with the
// outcome "succeeded" or "failed".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/simulated_service.h"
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
    /// "InitializeByteBrew", "NewProgressionEvent", "NewCustomEvent", "TrackAdEvent" or
    /// "InitializationFinished".
    std::string event;
    /// Progression: progressionType, environment, stage (and value). Custom: eventName. Ad event:
    /// adType, adLocation, adId, adProvider.
    std::map<std::string, std::string> parameters;
    /// A custom event's sub-parameters.
    ByteBrewParameters subParameters;
    /// Whether initialisation had finished when the call came.
    bool initialized = false;
    /// Events: "sent" or "dropped". Initialisation: "started", "already initialized", "already
    /// pending", then "succeeded" or "failed".
    std::string outcome;
};

class SimulatedByteBrew : public ByteBrewSdk, public SimulatedService {
public:
    SimulatedByteBrew(std::shared_ptr<ServiceRuntime> runtime, SimulatedByteBrewOptions options = {});
    /// On its own runtime, advanced by onFrame (tests that only look at the calls); `log` may be null.
    SimulatedByteBrew(std::shared_ptr<EventLog> log, engine::Console& console, SimulatedByteBrewOptions options = {});
    ~SimulatedByteBrew() override;

    void initialize() override;
    bool isInitializationStarted() const override { return started_; }
    bool isInitialized() const override { return initialized_; }
    void newProgressionEvent(ByteBrewProgressionTypes type, const std::string& environment,
                             const std::string& stage) override;
    void newProgressionEvent(ByteBrewProgressionTypes type, const std::string& environment, const std::string& stage,
                             const std::string& value) override;
    void newCustomEvent(const std::string& eventName, const ByteBrewParameters& parameters) override;
    void trackAdEvent(ByteBrewAdTypes type, const std::string& adLocation, const std::string& adId,
                      const std::string& adProvider) override;

    /// Advances the stand-in's own runtime (only with the second constructor).
    void onFrame(double unscaledNow);

    SimulatedByteBrewOptions& options() { return options_; }
    bool isInitializationPending() const { return pending_; }
    /// Every call in order.
    const std::vector<ByteBrewCall>& calls() const { return calls_; }
    /// The events that went out, in order.
    std::vector<ByteBrewCall> sentEvents() const;

private:
    void record(ByteBrewCall call);

    bool ownsRuntime_ = false;
    SimulatedByteBrewOptions options_;
    bool started_ = false;
    bool initialized_ = false;
    bool pending_ = false;
    std::vector<ByteBrewCall> calls_;
};

}  // namespace snipwell
