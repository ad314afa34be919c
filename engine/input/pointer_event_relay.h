#pragma once
// Forwards the pointer hooks of its object to designer-bound events, so a scene can bind a press
// or a release on a picture to game methods (a scissor tool opening and closing, say).

#include "engine/core/component.h"
#include "engine/reflect/bound_event.h"

namespace engine {

template <class T>
class TypeBuilder;

class PointerEventRelay : public Component {
public:
    /// Scene fields: onPointerDown, onPointerUp, onClick.
    static void bind(TypeBuilder<PointerEventRelay>& t);

    BoundEvent pointerDown;  ///< scene field "onPointerDown"
    BoundEvent pointerUp;    ///< scene field "onPointerUp"
    BoundEvent click;        ///< scene field "onClick"

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;
};

}  // namespace engine
