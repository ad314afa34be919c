#pragma once
// What a SpriteButton tints: the SpriteRenderer of its object or its UI Image.

#include <string_view>
#include <utility>

#include "engine/reflect/enum_traits.h"

namespace gameplay {

enum class RendererMode {
    SpriteRenderer = 0,
    Image = 1,
};

}  // namespace gameplay

template <>
struct engine::EnumTraits<gameplay::RendererMode> {
    static constexpr std::pair<std::string_view, gameplay::RendererMode> values[] = {
        {"SpriteRenderer", gameplay::RendererMode::SpriteRenderer}, {"Image", gameplay::RendererMode::Image}};
};
