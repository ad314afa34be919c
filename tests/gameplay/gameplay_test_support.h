#pragma once
// Shared by the gameplay tests: a registry with the gameplay types and the probe, and pointer
// helpers that aim at world points through the main camera.

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/pointer_input.h"
#include "engine/reflect/type_registry.h"
#include "gameplay/register_gameplay_types.h"
#include "support/probe.h"

namespace gameplay_test {

inline void registerTypes(engine::TypeRegistry& registry) {
    gameplay::registerGameplayTypes(registry);
    testing_support::registerProbe(registry);
}

/// The main camera of the pointer tests: the reference view, centred on the origin.
inline constexpr const char* kCamera =
    R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]})";

inline engine::Vec2 pixelAt(engine::World& world, engine::Vec3 point) {
    return world.system<engine::PointerInput>().worldToScreen(point);
}
inline void pressAt(engine::World& world, engine::Vec3 point) {
    world.system<engine::PointerInput>().press(pixelAt(world, point));
}
inline void moveTo(engine::World& world, engine::Vec3 point) {
    world.system<engine::PointerInput>().moveTo(pixelAt(world, point));
}
inline void release(engine::World& world) {
    world.system<engine::PointerInput>().release();
}

inline engine::GameObject& object(engine::World& world, const std::string& path) {
    engine::GameObject* o = world.findByPath(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
}

}  // namespace gameplay_test
