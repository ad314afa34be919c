#pragma once
// How a Rigidbody2D moves.

#include <string_view>
#include <utility>

#include "engine/reflect/enum_traits.h"

namespace engine {

enum class BodyType2D {
    Dynamic,    ///< moved by gravity, velocity and collisions; the object follows the body
    Kinematic,  ///< moved by its velocity or by its transform; untouched by gravity and collisions
    Static,     ///< never moves by itself; takes part in triggers like a collider without a body
};

template <>
struct EnumTraits<BodyType2D> {
    static constexpr std::pair<std::string_view, BodyType2D> values[] = {
        {"Dynamic", BodyType2D::Dynamic}, {"Kinematic", BodyType2D::Kinematic}, {"Static", BodyType2D::Static}};
};

}  // namespace engine
