#include "platform/simulated_platform.h"

#include "engine/app/app_services.h"
#include "engine/core/world.h"
#include "platform/event_log.h"
#include "platform/runtime/service_pump.h"
#include "platform/runtime/service_runtime.h"
#include "services/clock/utc_clock.h"

namespace snipwell {

SimulatedPlatform::SimulatedPlatform(engine::World& world, const std::filesystem::path& dataDir,
                                     engine::Console& console, SimulatedByteBrewOptions byteBrewOptions)
    : world_(world),
      log_(std::make_shared<EventLog>(EventLog::pathIn(dataDir), console)),
      runtime_(std::make_shared<ServiceRuntime>(world.mainThreadQueue(), world.app().random(),
                                                std::make_shared<SystemUtcClock>(), log_, console)),
      byteBrew_(std::make_shared<SimulatedByteBrew>(runtime_, byteBrewOptions)),
      installed_(byteBrew_) {
    world.system<ServicePump>().attach(runtime_);
}

SimulatedPlatform::~SimulatedPlatform() {
    world_.system<ServicePump>().attach(nullptr);
}

}  // namespace snipwell
