/*
 * Adds the two physics component classes to the caller's type registry, each under its class name
 * as a string.
 */
#include "engine/physics/register_physics_types.h"

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/reflect/type_registry.h"

namespace engine {

void registerPhysicsTypes(TypeRegistry& registry) {
    registry.add<BoxCollider2D>("BoxCollider2D");
    registry.add<Rigidbody2D>("Rigidbody2D");
}

}  // namespace engine
