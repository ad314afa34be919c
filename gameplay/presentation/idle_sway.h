#pragma once
// Keeps a resting picture alive: while enabled, its object bobs by `offset`, breathes in size by
// `pulse` (a share of its scale) and rocks by `rock` degrees, one smooth swing every `period`
// seconds of real time, so it moves on a paused screen too. `phase` (a share of the period) lets
// neighbours move out of step. It swings about the place, size and angle the object had when it
// was enabled and puts them back when disabled. On a button, pulse or rock it rather than bob it:
// its centre stays where a finger (and the built-in player, which waits for a still button) finds it.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gameplay {

class IdleSway : public engine::Component {
public:
    /// Scene fields: offset, pulse, rock, period, phase.
    static void bind(engine::TypeBuilder<IdleSway>& t);

    engine::Vec3 offset;  ///< local units at the top of the swing
    float pulse = 0.0f;   ///< share of the scale added at the top of the swing
    float rock = 0.0f;    ///< degrees about the screen axis at the top of the swing
    float period = 2.0f;  ///< seconds; 0 or less stands still
    float phase = 0.0f;   ///< share of a period

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void apply(float swing);

    engine::Vec3 restPosition_;
    engine::Vec3 restScale_{1, 1, 1};
    engine::Vec3 restAngles_;
    double startedAt_ = 0.0;
};

}  // namespace gameplay
