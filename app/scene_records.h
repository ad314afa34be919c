#pragma once
// Writes every scene load to the services' event log (service "game", event "LoadScene"), so the
// log shows which screen each call and callback happened on.

#include "engine/core/signal.h"

namespace engine {
class World;
}

namespace snipwell {

class ServiceRuntime;

/// Records scene loads while the returned connection lives; `runtime` must outlive it.
[[nodiscard]] engine::Connection recordSceneLoads(engine::World& world, ServiceRuntime& runtime);

}  // namespace snipwell
