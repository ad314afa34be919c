#pragma once
// Makes a tool follow the pointer that pressed on it. The tool is draggable exactly while it
// carries this component and the first 2D collider on its object is enabled (an activity disables
// a finished tool's collider, or destroys this component). Optionally the tool's local position is
// kept inside a rectangle, on one or both axes, with its local z forced to 0.

#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "gameplay/tools/clamp_type.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gameplay {

class UIDragObject : public engine::Component {
public:
    /// Scene fields: UseOffset, offset, isClamped, clampType, Min_X, Max_X, Min_Y, Max_Y.
    static void bind(engine::TypeBuilder<UIDragObject>& t);

    /// A level retires a tool's drag and gives the next tool one in the same frame: the memory
    /// of retired ones is kept for the next, and the first drag to wake makes one spare.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    /// Add `offset` (world units) to the point under the pointer.
    bool UseOffset = false;
    engine::Vec2 offset;
    /// Keep the local position inside [Min_X, Max_X] x [Min_Y, Max_Y] on the axes of `clampType`.
    bool isClamped = false;
    ClampType clampType = ClampType::X;
    float Min_X = 0.0f;
    float Max_X = 0.0f;
    float Min_Y = 0.0f;
    float Max_Y = 0.0f;

    /// Puts the tool's world x, y under the pointer (plus the offset), keeping its z.
    void onDrag(const engine::PointerEvent& e) override;

    /// The enabled drag components of `world`, in the order they were enabled: the tools that
    /// can be taken now, without a walk over the scene.
    static const std::vector<engine::ComponentRef<UIDragObject>>& enabledIn(engine::World& world);

protected:
    void awake() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;

private:
    void applyClamp();
};

}  // namespace gameplay
