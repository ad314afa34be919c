#pragma once
// The simulated outside services of a desktop run, wired to one world: the shared runtime (service
// time, callbacks through the world's main-thread queue, the event log in the data folder) and
// every stand-in, installed behind the services' interfaces for the lifetime of this object.
// Create it after the world and destroy it before.

#include <filesystem>
#include <memory>

#include "platform/simulated_bytebrew.h"
#include "services/bytebrew/bytebrew.h"

namespace engine {
class Console;
class World;
}  // namespace engine

namespace snipwell {

class EventLog;
class ServiceRuntime;

class SimulatedPlatform {
public:
    SimulatedPlatform(engine::World& world, const std::filesystem::path& dataDir, engine::Console& console,
                      SimulatedByteBrewOptions byteBrewOptions = {});
    ~SimulatedPlatform();
    SimulatedPlatform(const SimulatedPlatform&) = delete;
    SimulatedPlatform& operator=(const SimulatedPlatform&) = delete;

    EventLog& eventLog() { return *log_; }
    ServiceRuntime& runtime() { return *runtime_; }
    SimulatedByteBrew& byteBrew() { return *byteBrew_; }

private:
    engine::World& world_;
    std::shared_ptr<EventLog> log_;
    std::shared_ptr<ServiceRuntime> runtime_;
    std::shared_ptr<SimulatedByteBrew> byteBrew_;
    ScopedByteBrew installed_;
};

}  // namespace snipwell
