#pragma once
// Relays the moments of a tool or target to designer-bound events: enabling, the first frame, a
// matching object entering or leaving its trigger, and disabling. The delayed events wait on game
// time (standing still at time scale 0); each wait belongs to this component and ends without
// firing when its object is deactivated. A wait of 0 seconds still lasts until the next frame.

#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/reflect/bound_event.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gameplay {

class TriggerEvents : public engine::Component {
public:
    /// Scene fields: EnableTime, Enable, StartTime, OnStart, TriggerTime, Tag, Trigger, TriggerExit,
    /// Disable. Method by name: empty.
    static void bind(engine::TypeBuilder<TriggerEvents>& t);

    /// Seconds from each enabling to Enable.
    float EnableTime = 0.0f;
    engine::BoundEvent Enable;
    /// Seconds from the first frame to OnStart (fired once).
    float StartTime = 0.0f;
    engine::BoundEvent OnStart;
    /// Seconds from each matching trigger entry to Trigger; every entry waits on its own.
    float TriggerTime = 0.0f;
    /// The tag an entering or leaving object must bear.
    std::string Tag = "Player";
    engine::BoundEvent Trigger;
    /// Fired at once when a matching object leaves.
    engine::BoundEvent TriggerExit;
    /// Fired at once when this component is disabled (or its object deactivated).
    engine::BoundEvent Disable;

    /// Does nothing; a placeholder target for bindings.
    void empty() {}

    void onTriggerEnter2D(engine::Collider2D& other) override;
    void onTriggerExit2D(engine::Collider2D& other) override;

protected:
    void onEnable() override;
    void start() override;
    void onDisable() override;

private:
    engine::Routine fireAfter(float seconds, engine::BoundEvent TriggerEvents::*event);
};

}  // namespace gameplay
