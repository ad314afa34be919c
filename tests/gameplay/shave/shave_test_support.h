#pragma once
// Shared by the shave tests: a registry with the game's types, the pictures the small scenes name,
// and a way to put a tool's tip on a hair so that the physics step reports the touch.

#include <initializer_list>
#include <string>

#include "core/register_core_types.h"
#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "gameplay/gameplay_test_support.h"
#include "gameplay/tools/tool_tip.h"
#include "screens/register_screen_types.h"
#include "support/test_world.h"

namespace shave_test {

inline void registerTypes(engine::TypeRegistry& registry) {
    snipwell::registerCoreTypes(registry);
    snipwell::registerScreenTypes(registry);
    gameplay_test::registerTypes(registry);
}

inline void addSprites(engine::World& world, std::initializer_list<const char*> names) {
    for (const char* name : names) world.system<engine::Assets>().addSprite({name, "", {20, 20}, 100});
}

/// The tip under `tool`: its child with a ToolTip component.
inline engine::GameObject& tipOf(const engine::GameObject& tool) {
    for (const auto& child : tool.children())
        for (const auto& c : child->components())
            if (dynamic_cast<const gameplay::ToolTip*>(c.get())) return *child;
    throw std::runtime_error("no tip under " + tool.path());
}

/// Moves `tool` so that its tip's centre lies on `target`, then runs a frame.
inline void touch(testing_support::TestWorld& w, engine::GameObject& tool, const engine::GameObject& target) {
    const engine::Vec3 tip = tipOf(tool).transform().position();
    const engine::Vec3 at = target.transform().position();
    const engine::Vec3 was = tool.transform().position();
    tool.transform().setPosition({was.x + at.x - tip.x, was.y + at.y - tip.y, was.z});
    w.frames(1);
}

}  // namespace shave_test
