#pragma once
// Plays a scene object for a while each time it is shown, then says so: `seconds` after every
// activation it raises onPlayed and, with hideWhenPlayed, hides its object again so that the next
// activation shows it anew. The level screen's activity-complete marker hides itself this way, and
// its celebration calls the level screen once it has played. Hiding the object early cuts the play
// short without raising onPlayed.

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/reflect/bound_event.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace snipwell {

class PlayForSeconds : public engine::Component {
public:
    /// Scene fields: seconds, ignoreTimeScale, hideWhenPlayed, onPlayed.
    static void bind(engine::TypeBuilder<PlayForSeconds>& t);

    /// How long one play lasts.
    float seconds = 1.0f;
    /// Counts real time, so the play goes on while the game is paused at time scale 0.
    bool ignoreTimeScale = false;
    /// Deactivates the object after raising onPlayed.
    bool hideWhenPlayed = false;
    /// Raised at the end of each play.
    engine::BoundEvent onPlayed;

protected:
    void onEnable() override;

private:
    engine::Routine play();
};

}  // namespace snipwell
