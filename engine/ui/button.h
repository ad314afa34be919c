#pragma once
// A clickable UI element. Hit testing uses the Image on the same object; a click raises onClick
// while the button is interactable and enabled.

#include "engine/core/component.h"
#include "engine/reflect/bound_event.h"

namespace engine {

template <class T>
class TypeBuilder;
class Image;

class Button : public Component {
public:
    /// Scene fields: interactable, onClick.
    static void bind(TypeBuilder<Button>& t);

    /// A non-interactable button ignores clicks (it still blocks the pointer through its image).
    bool interactable = true;
    /// Calls made on each accepted click, in order.
    BoundEvent onClick;

    /// The image that pointer input hits; null when the object has none.
    Image* targetImage() const;

    /// Makes the click happen as if the pointer had clicked it (respecting interactable/enabled).
    void click();

    void onPointerClick(const PointerEvent& e) override;

protected:
    /// Reports a button without an Image: a scene fault, as nothing can hit it.
    void start() override;
};

}  // namespace engine
