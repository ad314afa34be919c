#pragma once
// A tool's rest position and the glide back to it. While BounceBack is set the tool covers 0.08 of
// the remaining distance to startPos in x and y every frame (per frame, not per second, so it also
// glides while the game is paused at time scale 0). The glide runs before pointer input each frame
// (see ToolGlide), so a held tool's drag report puts it back exactly under the pointer and only a
// released tool is seen gliding home.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gameplay {

class ToolController : public engine::Component {
public:
    /// Scene fields: startPos, BounceBack, Delayed_Position, Delay_Timer.
    /// Method by name: SetStartPosition.
    static void bind(engine::TypeBuilder<ToolController>& t);

    /// Fraction of the remaining distance covered each frame.
    static constexpr float kGlidePerFrame = 0.08f;

    /// Rest position, in local coordinates.
    engine::Vec3 startPos;
    /// Glide back to startPos every frame.
    bool BounceBack = false;
    /// Take the rest position only Delay_Timer seconds (game time) after the first frame.
    bool Delayed_Position = false;
    float Delay_Timer = 0.0f;

    /// Takes the current local position as the rest position and starts gliding back to it.
    void SetStartPosition();
    /// One frame of the glide; ToolGlide calls it.
    void glide();

protected:
    void onEnable() override;
    void start() override;
    void onDisable() override;

private:
    bool begun_ = false;  // start() ran: the rest position is decided
};

}  // namespace gameplay
