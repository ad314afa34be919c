#pragma once
// Makes an offer to a player who has stopped playing: after `seconds` of game time in a level
// without a touch (no panel up, the game not held still), it raises onIdle once, then waits for
// another such stretch. The level screen opens its second-chance offer this way. A remote
// "GameIdleOfferSeconds", once fetched, takes the place of `seconds`.

#include "engine/core/component.h"
#include "engine/reflect/bound_event.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace snipwell {

class IdleOffer : public engine::Component {
public:
    /// Scene fields: seconds, onIdle.
    static void bind(engine::TypeBuilder<IdleOffer>& t);

    float seconds = 60.0f;
    engine::BoundEvent onIdle;

    /// Game time since the last touch that counts towards the offer.
    float idleSeconds() const { return idle_; }

protected:
    void onEnable() override;
    void update() override;

private:
    float idle_ = 0.0f;
};

}  // namespace snipwell
