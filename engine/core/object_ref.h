#pragma once
// Weak references to scene objects and components, as game fields hold them. They resolve through
// the world's tables, so a reference to something destroyed reads as empty instead of dangling;
// one kept past its world's end (a static "instance" across tests) reads as empty too.

#include <cstdint>

#include "engine/core/ids.h"

namespace engine {

class World;
class GameObject;
class Component;

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* object);  // NOLINT(google-explicit-constructor): references read like pointers
    ObjectRef(const GameObject& object);  // NOLINT(google-explicit-constructor)

    GameObject* get() const;
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& o) const { return world_ == o.world_ && id_ == o.id_; }
    ObjectId id() const { return id_; }

private:
    World* world_ = nullptr;
    uint64_t worldSerial_ = 0;
    ObjectId id_;
};

/// Type-erased weak component reference; ComponentRef<T> is the typed face of it.
class AnyComponentRef {
public:
    AnyComponentRef() = default;
    AnyComponentRef(Component* c);  // NOLINT(google-explicit-constructor)

    Component* get() const;
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const AnyComponentRef& o) const { return world_ == o.world_ && id_ == o.id_; }
    ComponentId id() const { return id_; }

private:
    World* world_ = nullptr;
    uint64_t worldSerial_ = 0;
    ComponentId id_;
};

template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(T* c) : ref_(c) {}  // NOLINT(google-explicit-constructor)

    /// Resolves with a static cast: the stored id was taken from a T, and a reused slot carries a
    /// new generation, so a live id still names that same T.
    T* get() const { return static_cast<T*>(ref_.get()); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ComponentRef& o) const { return ref_ == o.ref_; }

private:
    AnyComponentRef ref_;
};

}  // namespace engine
