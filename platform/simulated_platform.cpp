#include "platform/simulated_platform.h"

#include "engine/core/world.h"
#include "services/bytebrew/bytebrew_pump.h"
#include "platform/event_log.h"

namespace snipwell {

SimulatedPlatform::SimulatedPlatform(engine::World& world, const std::filesystem::path& dataDir,
                                     engine::Console& console, SimulatedByteBrewOptions byteBrewOptions)
    : log_(std::make_shared<EventLog>(EventLog::pathIn(dataDir), console)),
      byteBrew_(std::make_shared<SimulatedByteBrew>(log_, console, byteBrewOptions)),
      installed_(byteBrew_) {
    world.system<ByteBrewPump>();
}

SimulatedPlatform::~SimulatedPlatform() = default;

}  // namespace snipwell
