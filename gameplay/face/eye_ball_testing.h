#pragma once
// An eye that looks at the current tool: each frame it moves from its rest point towards the
// shared `target` by `factor` of the distance, but never further than `limit`. The target is one
// static reference for every eye, so assigning it once turns every eye on the face; an eye whose
// target is gone (destroyed, or never set) stays where it is.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/core/process_state.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gameplay {

class EyeBallTesting : public engine::Component {
public:
    /// Scene fields: factor, limit, center, referencePoint, m_target, mousePos, reference.
    static void bind(engine::TypeBuilder<EyeBallTesting>& t);

    /// What every eye looks at (its world position is read). Outlives scene loads; the activities
    /// assign it whenever the current tool changes.
    static inline engine::ProcessValue<engine::ObjectRef> target{engine::ObjectRef{}};

    /// How far the eye moves per unit of distance to the target.
    float factor = 0.25f;
    /// Largest displacement from the rest point.
    float limit = 0.08f;
    /// The rest point as a screen point (world x, y; z = 0).
    engine::Vec3 center;
    /// The rest position in world coordinates.
    engine::Vec3 referencePoint;
    /// Copied into `target` when this eye starts.
    engine::ObjectRef m_target;
    /// The target position read last.
    engine::Vec3 mousePos;
    /// Not read; kept for the scenes that set it.
    engine::ObjectRef reference;

protected:
    void onEnable() override;
    void start() override;
    void update() override;

private:
    void takeRestPoint();
};

}  // namespace gameplay
