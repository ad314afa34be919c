/*
 * Pointer clicks and calls from code take the same path through click(), which drops them unless
 * the button is interactable, active and enabled. A missing Image is only logged at start, and
 * click() still works without one.
 */
#include "engine/ui/button.h"

#include "engine/base/console.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"

namespace engine {

void Button::bind(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable);
    t.field("onClick", &Button::onClick);
}

Image* Button::targetImage() const {
    return getComponent<Image>();
}

void Button::start() {
    if (!targetImage()) logError("the object has no Image, so nothing can click it");
}

void Button::click() {
    if (interactable && isActiveAndEnabled()) onClick.invoke();
}

void Button::onPointerClick(const PointerEvent& /*e*/) {
    click();
}

}  // namespace engine
