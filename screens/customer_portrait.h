#pragma once
// A picture of the customer as they look right now, for the level-complete panel: each time it is
// shown it copies the pictures the level draws inside `area` (sprites and images under `subject`)
// into child images of its own object, in the same drawing order, scaled to fit `frame`. Pictures
// larger than the area (the salon's background) and those centred outside it (tools in the tray,
// the chair below the head) are left out.

#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace snipwell {

class CustomerPortrait : public engine::Component {
public:
    /// Scene fields: subject, areaMin, areaMax, frame. Method by name: Take.
    static void bind(engine::TypeBuilder<CustomerPortrait>& t);

    /// The level content to picture.
    engine::ObjectRef subject;
    /// The world rectangle where the customer sits.
    engine::Vec2 areaMin{-2.5f, -3.5f};
    engine::Vec2 areaMax{2.5f, 4.0f};
    /// The local size the picture is fitted into, centred on this object.
    engine::Vec2 frame{3.0f, 3.0f};

    /// Replaces the picture with one of the subject as it is now.
    void Take();
    /// How many pictures the last Take copied.
    size_t pieces() const { return pieces_; }

protected:
    void onEnable() override;

private:
    size_t pieces_ = 0;
};

}  // namespace snipwell
