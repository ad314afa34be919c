/*
 * Formats an exception thrown by a component hook as one console error, reading path and type from
 * the component, which must therefore still be alive.
 */
#include "engine/input/hook_call.h"

#include <string>

#include "engine/base/console.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/world.h"

namespace engine {

void reportHookFailure(Component& component, const char* hook, const std::exception& e) {
    component.world().console().error("object '" + component.gameObject().path() + "': " + component.type().name() +
                                      "." + hook + " failed: " + e.what());
}

}  // namespace engine
