/*
 * Captures a world, its serial and an id from an object or component, and looks the target up
 * again on each get(), so no target pointer is kept.
 */
#include "engine/core/object_ref.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

ObjectRef::ObjectRef(GameObject* object) {
    if (object) {
        world_ = &object->world();
        worldSerial_ = world_->serial();
        id_ = object->id();
    }
}

ObjectRef::ObjectRef(const GameObject& object)
    : world_(&object.world()), worldSerial_(world_->serial()), id_(object.id()) {}

GameObject* ObjectRef::get() const {
    // world_ may outlast the world it points to, so liveness is checked before it is dereferenced.
    return world_ && World::isLive(world_, worldSerial_) ? world_->resolve(id_) : nullptr;
}

AnyComponentRef::AnyComponentRef(Component* c) {
    if (c) {
        world_ = &c->world();
        worldSerial_ = world_->serial();
        id_ = c->id();
    }
}

Component* AnyComponentRef::get() const {
    return world_ && World::isLive(world_, worldSerial_) ? world_->resolve(id_) : nullptr;
}

}  // namespace engine
