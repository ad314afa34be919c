/*
 * Turns an Ease value into the matching tweeny curve as a plain function pointer, and evaluates a
 * curve for a progress value. applyEase looks the curve up through easeFunction and runs it from 0
 * to 1, giving a fraction to blend with. Callers that have real start and end values can call the
 * pointer directly. No state is kept.
 */
#include "engine/tween/ease.h"

#include <tweeny/tweeny.h>

namespace engine {

EaseFunction easeFunction(Ease ease) {
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            // The curves are static members of differing types, so decltype names the type and
            // run<float> picks the static function whose address fits EaseFunction.
            return &decltype(E::linear)::run<float>;
        case Ease::InQuad:
            return &decltype(E::quadraticIn)::run<float>;
        case Ease::OutQuad:
            return &decltype(E::quadraticOut)::run<float>;
        case Ease::InOutQuad:
            return &decltype(E::quadraticInOut)::run<float>;
        case Ease::InCubic:
            return &decltype(E::cubicIn)::run<float>;
        case Ease::OutCubic:
            return &decltype(E::cubicOut)::run<float>;
        case Ease::InOutCubic:
            return &decltype(E::cubicInOut)::run<float>;
        case Ease::InSine:
            return &decltype(E::sinusoidalIn)::run<float>;
        case Ease::OutSine:
            return &decltype(E::sinusoidalOut)::run<float>;
        case Ease::InOutSine:
            return &decltype(E::sinusoidalInOut)::run<float>;
        case Ease::InBack:
            return &decltype(E::backIn)::run<float>;
        case Ease::OutBack:
            return &decltype(E::backOut)::run<float>;
        case Ease::InOutBack:
            return &decltype(E::backInOut)::run<float>;
        case Ease::InElastic:
            return &decltype(E::elasticIn)::run<float>;
        case Ease::OutElastic:
            return &decltype(E::elasticOut)::run<float>;
        case Ease::InOutElastic:
            return &decltype(E::elasticInOut)::run<float>;
        case Ease::InBounce:
            return &decltype(E::bounceIn)::run<float>;
        case Ease::OutBounce:
            return &decltype(E::bounceOut)::run<float>;
        case Ease::InOutBounce:
            return &decltype(E::bounceInOut)::run<float>;
    }
    // Reached only by a value that is no enumerator, such as a cast integer; callers therefore
    // always get a callable pointer.
    return &decltype(E::linear)::run<float>;
}

float applyEase(Ease ease, float t) {
    // Progress outside the range is pinned before the curve sees it: -0.2 gives 0 and 1.3 gives 1,
    // while InQuad at 0.5 gives 0.25.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return easeFunction(ease)(t, 0.0f, 1.0f);
}

}  // namespace engine
