#pragma once
// The one constant argument a method called by name may take: none, an integer, a float, a text,
// a flag or a scene object.

#include <string>
#include <string_view>
#include <variant>

#include "engine/core/object_ref.h"

namespace engine {

enum class ArgKind { None, Int, Float, String, Bool, Object };

using Arg = std::variant<std::monostate, int, float, std::string, bool, ObjectRef>;

constexpr ArgKind argKind(const Arg& a) { return static_cast<ArgKind>(a.index()); }
std::string_view argKindName(ArgKind k);

}  // namespace engine
