#pragma once
// Easing curves for tweens, by name in scene files ("OutBack"). The curves are tweeny's.

#include <string_view>
#include <utility>

#include "engine/reflect/enum_traits.h"

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

template <>
struct EnumTraits<Ease> {
    static constexpr std::pair<std::string_view, Ease> values[] = {
        {"Linear", Ease::Linear},           {"InQuad", Ease::InQuad},
        {"OutQuad", Ease::OutQuad},         {"InOutQuad", Ease::InOutQuad},
        {"InCubic", Ease::InCubic},         {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic},   {"InSine", Ease::InSine},
        {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
        {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
        {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
        {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
        {"InOutBounce", Ease::InOutBounce},
    };
};

/// An easing curve: (progress in [0, 1], start, end) -> value.
using EaseFunction = float (*)(float, float, float);

EaseFunction easeFunction(Ease ease);

/// The eased fraction for a linear progress `t` in [0, 1]; 0 and 1 map to themselves (back and
/// elastic curves overshoot in between).
float applyEase(Ease ease, float t);

}  // namespace engine
