/*
 * Turns component callbacks into bound events, some after a wait and some at once. Enabling, the
 * first frame and a matching entry each start their own fireAfter routine, while exit and
 * disabling invoke their event directly.
 */
#include "gameplay/tools/trigger_events.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/reflect/type_builder.h"

namespace gameplay {

void TriggerEvents::bind(engine::TypeBuilder<TriggerEvents>& t) {
    t.field("EnableTime", &TriggerEvents::EnableTime);
    t.field("Enable", &TriggerEvents::Enable);
    t.field("StartTime", &TriggerEvents::StartTime);
    t.field("OnStart", &TriggerEvents::OnStart);
    t.field("TriggerTime", &TriggerEvents::TriggerTime);
    t.field("Tag", &TriggerEvents::Tag);
    t.field("Trigger", &TriggerEvents::Trigger);
    t.field("TriggerExit", &TriggerEvents::TriggerExit);
    t.field("Disable", &TriggerEvents::Disable);
    t.method("empty", &TriggerEvents::empty);
}

// Taking the event as a member pointer lets one routine serve Enable, OnStart and Trigger.
engine::Routine TriggerEvents::fireAfter(float seconds, engine::BoundEvent TriggerEvents::*event) {
    co_await engine::wait::seconds(seconds);
    (this->*event).invoke();
}

void TriggerEvents::onEnable() {
    startRoutine(fireAfter(EnableTime, &TriggerEvents::Enable));
}

void TriggerEvents::start() {
    startRoutine(fireAfter(StartTime, &TriggerEvents::OnStart));
}

void TriggerEvents::onTriggerEnter2D(engine::Collider2D& other) {
    // Leaving does not cancel the wait: with TriggerTime 2, an object that leaves after 1 second
    // fires TriggerExit first and Trigger a second later.
    if (other.gameObject().compareTag(Tag)) startRoutine(fireAfter(TriggerTime, &TriggerEvents::Trigger));
}

void TriggerEvents::onTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().compareTag(Tag)) TriggerExit.invoke();
}

void TriggerEvents::onDisable() {
    Disable.invoke();
}

}  // namespace gameplay
