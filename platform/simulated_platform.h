#pragma once
// The simulated outside services of a desktop run, wired to one world: the shared analytics event
// log in the data folder and the ByteBrew stand-in, installed behind the ByteBrew facade for the
// lifetime of this object. Create it after the world and destroy it before.

#include <filesystem>
#include <memory>

#include "services/bytebrew/bytebrew.h"
#include "platform/simulated_bytebrew.h"

namespace engine {
class Console;
class World;
}  // namespace engine

namespace snipwell {

class EventLog;

class SimulatedPlatform {
public:
    SimulatedPlatform(engine::World& world, const std::filesystem::path& dataDir, engine::Console& console,
                      SimulatedByteBrewOptions byteBrewOptions = {});
    ~SimulatedPlatform();
    SimulatedPlatform(const SimulatedPlatform&) = delete;
    SimulatedPlatform& operator=(const SimulatedPlatform&) = delete;

    EventLog& eventLog() { return *log_; }
    SimulatedByteBrew& byteBrew() { return *byteBrew_; }

private:
    std::shared_ptr<EventLog> log_;
    std::shared_ptr<SimulatedByteBrew> byteBrew_;
    ScopedByteBrew installed_;
};

}  // namespace snipwell
