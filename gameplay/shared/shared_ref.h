#pragma once
// A weak reference meant to be a static member: one target shared by every instance of a type
// (the eyes' common target, a manager's Instance, the clock's world) that outlives scene loads.
//   static SharedRef<engine::GameObject> target;
//   target = &tool;  ...  if (engine::GameObject* t = target.get()) ...
// T is engine::GameObject, a component type, or engine::World. Like ObjectRef it reads as empty
// once its target is destroyed; it also lets go when the target's world is torn down (through
// WorldTeardown), so it never resolves into a dead world. Users assigning a target include the
// target's full type.

#include <cstddef>
#include <type_traits>

#include "engine/core/object_ref.h"
#include "engine/core/world.h"
#include "gameplay/shared/world_teardown.h"

namespace gameplay {

namespace detail {
template <class T>
struct WeakRefFor {
    using type = engine::ComponentRef<T>;
};
template <>
struct WeakRefFor<engine::GameObject> {
    using type = engine::ObjectRef;
};
struct NoRef {};
template <>
struct WeakRefFor<engine::World> {
    using type = NoRef;
};
}  // namespace detail

template <class T>
class SharedRef {
public:
    SharedRef() = default;
    SharedRef(const SharedRef&) = delete;
    SharedRef& operator=(const SharedRef&) = delete;
    ~SharedRef() { reset(); }

    SharedRef& operator=(T* target) {
        set(target);
        return *this;
    }
    SharedRef& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    T* get() const {
        if constexpr (std::is_same_v<T, engine::World>)
            return world_;
        else
            return world_ ? ref_.get() : nullptr;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset() { set(nullptr); }

private:
    void set(T* target) {
        engine::World* world = nullptr;
        if (target) {
            if constexpr (std::is_same_v<T, engine::World>)
                world = target;
            else
                world = &target->world();
        }
        if (world != world_) {
            // The old world is alive: its teardown would have cleared world_.
            if (world_) world_->system<WorldTeardown>().unwatch(this);
            if (world) world->system<WorldTeardown>().watch(this, &SharedRef::forget);
            world_ = world;
        }
        if constexpr (!std::is_same_v<T, engine::World>) ref_ = Ref(target);
    }

    static void forget(void* self) {
        auto* s = static_cast<SharedRef*>(self);
        s->world_ = nullptr;
        s->ref_ = Ref();
    }

    using Ref = typename detail::WeakRefFor<T>::type;
    engine::World* world_ = nullptr;
    Ref ref_;
};

}  // namespace gameplay
