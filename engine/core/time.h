#pragma once
// Frame time as components read it. Game (scaled) time advances by the frame's real duration
// times the time scale; unscaled time always advances.

#include <cstdint>

namespace engine {

struct Time {
    float deltaTime = 0.0f;          ///< scaled seconds of this frame
    float unscaledDeltaTime = 0.0f;  ///< real seconds of this frame
    double time = 0.0;               ///< scaled seconds since start
    double unscaledTime = 0.0;       ///< real seconds since start
    float timeScale = 1.0f;          ///< 0 freezes game time; set by game code
    uint64_t frameCount = 0;         ///< frames begun since start
};

}  // namespace engine
