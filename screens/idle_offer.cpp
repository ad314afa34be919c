/*
 * Adds up game time and raises onIdle at the limit; a held pointer or a shown level message sets
 * the count back to zero.
 */
#include "screens/idle_offer.h"

#include "engine/core/world.h"
#include "engine/input/pointer_input.h"
#include "engine/reflect/type_builder.h"
#include "screens/game_tuning.h"
#include "screens/uin_controller.h"

namespace snipwell {

void IdleOffer::bind(engine::TypeBuilder<IdleOffer>& t) {
    t.field("seconds", &IdleOffer::seconds);
    t.field("onIdle", &IdleOffer::onIdle);
}

void IdleOffer::onEnable() {
    idle_ = 0.0f;
}

void IdleOffer::update() {
    const UINController* level = UINController::instance.get();
    if (world().system<engine::PointerInput>().isPointerDown() || (level && level->isMessageShown)) {
        idle_ = 0.0f;
        return;
    }
    idle_ += world().time().deltaTime;
    const float wait = static_cast<float>(tunedValue(kIdleOfferSeconds).value_or(0));
    // A tuned 90 replaces `seconds`; with nothing fetched, value_or(0) makes `wait` 0 and
    // `seconds` applies.
    if (idle_ < (wait > 0.0f ? wait : seconds)) return;
    idle_ = 0.0f;
    onIdle.invoke();
}

}  // namespace snipwell
