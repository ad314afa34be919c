/*
 * Passes three pointer hooks on to bound events, without handing over the PointerEvent itself.
 */
#include "engine/input/pointer_event_relay.h"

#include "engine/reflect/type_builder.h"

namespace engine {

void PointerEventRelay::bind(TypeBuilder<PointerEventRelay>& t) {
    // The scene names differ from the members because onPointerDown and onPointerUp are already
    // methods here.
    t.field("onPointerDown", &PointerEventRelay::pointerDown);
    t.field("onPointerUp", &PointerEventRelay::pointerUp);
    t.field("onClick", &PointerEventRelay::click);
}

void PointerEventRelay::onPointerDown(const PointerEvent&) {
    pointerDown.invoke();
}
void PointerEventRelay::onPointerUp(const PointerEvent&) {
    pointerUp.invoke();
}
void PointerEventRelay::onPointerClick(const PointerEvent&) {
    click.invoke();
}

}  // namespace engine
