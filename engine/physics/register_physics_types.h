#pragma once

namespace engine {

class TypeRegistry;

/// Registers BoxCollider2D and Rigidbody2D.
void registerPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
