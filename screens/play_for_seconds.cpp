#include "screens/play_for_seconds.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"

namespace snipwell {

void PlayForSeconds::bind(engine::TypeBuilder<PlayForSeconds>& t) {
    t.field("seconds", &PlayForSeconds::seconds);
    t.field("ignoreTimeScale", &PlayForSeconds::ignoreTimeScale);
    t.field("hideWhenPlayed", &PlayForSeconds::hideWhenPlayed);
    t.field("onPlayed", &PlayForSeconds::onPlayed);
}

void PlayForSeconds::onEnable() {
    // A component disabled and enabled again restarts its play; the old routine would otherwise
    // still be waiting.
    stopAllRoutines();
    startRoutine(play());
}

engine::Routine PlayForSeconds::play() {
    if (ignoreTimeScale)
        co_await engine::wait::realSeconds(seconds);
    else
        co_await engine::wait::seconds(seconds);
    onPlayed.invoke();
    if (hideWhenPlayed) gameObject().setActive(false);
}

}  // namespace snipwell
