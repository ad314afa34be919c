#include "engine/physics/collider_2d.h"

#include "engine/core/world.h"
#include "engine/physics/physics_2d.h"

namespace engine {

// Destruction always disables first, so onDisable is where a collider leaves the system.
void Collider2D::onEnable() {
    world().system<Physics2D>().addCollider(*this);
}

void Collider2D::onDisable() {
    world().system<Physics2D>().removeCollider(*this);
}

void Collider2D::shapeChanged() {
    if (physicsSlot_ != UINT32_MAX) world().system<Physics2D>().colliderChanged(*this);
}

}  // namespace engine
