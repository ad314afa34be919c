/*
 * Shifts an eye a little towards the shared target. The rest point is recorded on enabling and
 * again in start, and update computes the offset from it afresh, so the shifts do not add up from
 * frame to frame.
 */
#include "gameplay/face/eye_ball_testing.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"

namespace gameplay {

void EyeBallTesting::bind(engine::TypeBuilder<EyeBallTesting>& t) {
    t.field("factor", &EyeBallTesting::factor);
    t.field("limit", &EyeBallTesting::limit);
    t.field("center", &EyeBallTesting::center);
    t.field("referencePoint", &EyeBallTesting::referencePoint);
    t.field("m_target", &EyeBallTesting::m_target);
    t.field("mousePos", &EyeBallTesting::mousePos);
    t.field("reference", &EyeBallTesting::reference);
}

void EyeBallTesting::takeRestPoint() {
    referencePoint = transform().position();
    // A screen point taken without a camera is the world point itself, flattened.
    center = {referencePoint.x, referencePoint.y, 0.0f};
}

void EyeBallTesting::onEnable() {
    takeRestPoint();
}

void EyeBallTesting::start() {
    // The target is shared, so the last eye to start decides it until an activity assigns another.
    target = m_target.get();
    takeRestPoint();
}

void EyeBallTesting::update() {
    const engine::GameObject* looked = target.get();
    if (!looked) return;
    mousePos = looked->transform().position();
    engine::Vec3 d = (mousePos - center) * factor;
    // In double: a target far off must not overflow the length into infinity.
    const double sqr = static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y + static_cast<double>(d.z) * d.z;
    // With factor 0.25 and limit 0.08, a target 0.4 away gives 0.1, which is scaled down to 0.08.
    // The division cannot meet zero, since sqr is above a square here.
    if (sqr > static_cast<double>(limit) * limit) d = d * static_cast<float>(limit / std::sqrt(sqr));
    transform().setPosition({referencePoint.x + d.x, referencePoint.y + d.y, 0.0f});
}

}  // namespace gameplay
