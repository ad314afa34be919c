#pragma once
// A method of a component type that scenes, bound events, upward messages and timed invocation
// can call by name.

#include <functional>
#include <string>

#include "engine/reflect/arg.h"

namespace engine {

class Component;

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    /// Calls the method; `a` already holds a value of kind `arg`.
    std::function<void(Component&, const Arg& a)> call;
};

}  // namespace engine
