#pragma once
// Which axes of a dragged tool's local position are kept inside its rectangle.

#include <string_view>
#include <utility>

#include "engine/reflect/enum_traits.h"

namespace gameplay {

enum class ClampType {
    X = 0,   ///< clamp x only
    Y = 1,   ///< clamp y only
    XY = 2,  ///< clamp both
};

}  // namespace gameplay

template <>
struct engine::EnumTraits<gameplay::ClampType> {
    static constexpr std::pair<std::string_view, gameplay::ClampType> values[] = {
        {"X", gameplay::ClampType::X}, {"Y", gameplay::ClampType::Y}, {"XY", gameplay::ClampType::XY}};
};
