#pragma once
// A method of a component type that scenes, bound events, upward messages and timed invocation
// can call by name.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/arg.h"
#include "engine/core/method_key.h"

namespace engine {

class Component;

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    /// Calls the method; `a` already holds a value of kind `arg`.
    std::function<void(Component&, const Arg& a)> call;
    /// The member function itself (see Component::invoke).
    std::optional<MethodKey> key = std::nullopt;
};

}  // namespace engine
