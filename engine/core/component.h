#pragma once
// Base class of everything attached to a scene object. The world calls the lifecycle hooks in a
// fixed order (see docs/architecture.md):
//   awake      once, when the object is first active in the hierarchy (fields are already set)
//   onEnable   each time the component becomes enabled on an active object (after awake)
//   start      once, at the start of the first frame the component is active and enabled,
//              after every object of a newly loaded scene has been awoken and enabled
//   update / lateUpdate   every frame while active and enabled, never before start
//   onDisable  when the component is disabled or its object (or an ancestor) is deactivated
//   onDestroy  once, when the component or its object is destroyed (only if it was awoken)
// Nothing runs on an inactive object.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/arg.h"
#include "engine/core/ids.h"
#include "engine/core/method_key.h"
#include "engine/core/routine.h"
#include "engine/core/small_list.h"
#include "engine/core/type_key.h"

namespace engine {

class GameObject;
class Transform;
class World;
class ComponentType;
class Collider2D;
struct PointerEvent;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const ComponentType& type() const { return *type_; }
    ComponentId id() const { return id_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    /// Destroys this component at the end of the frame.
    void destroy();
    bool isBeingDestroyed() const { return destroyPending_; }

    template <class T>
    T* getComponent() const;

    /// Writes "<Type> on '<object path>': <text>" to the console as an error line, so every
    /// component's complaints name it the same way.
    void logError(std::string_view text) const;

    // ---- calls by name, through the type registry ----
    /// Calls the registered method `name` with `arg`. An unknown name or wrong argument kind is
    /// logged and returns false.
    bool call(std::string_view name, const Arg& arg = {});

    // ---- timed invocation (game time; stands still while the time scale is 0) ----
    /// Calls the parameterless registered method `name` after `delaySeconds` of game time.
    void invoke(std::string_view name, float delaySeconds);
    /// The same without the name: invoke(&ShavingManager::CompleteLevel, 1.0f). T is this
    /// component's type or a base of it; the method need not be registered. Cancelled with the
    /// component like a call by name, and by cancelInvoke(name) when it is registered as `name`.
    template <class T, class R>
    void invoke(R (T::*method)(), float delaySeconds);
    void cancelInvoke();
    void cancelInvoke(std::string_view name);
    template <class T, class R>
    void cancelInvoke(R (T::*method)()) {
        cancelInvoke(MethodKey::of(method));
    }
    bool isInvoking() const;
    bool isInvoking(std::string_view name) const;
    template <class T, class R>
    bool isInvoking(R (T::*method)()) const {
        return isInvoking(MethodKey::of(method));
    }

    // ---- resumable routines ----
    /// Runs `routine` until its first wait. It belongs to this component: it ends without resuming
    /// when the object is deactivated or destroyed.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // ---- hooks raised by engine systems ----
    virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
    /// The base version reports that the type ignores stays, so physics stops sending them.
    virtual void onTriggerStay2D(Collider2D& other);
    virtual void onTriggerExit2D(Collider2D& /*other*/) {}
    virtual void onPointerDown(const PointerEvent& /*e*/) {}
    virtual void onPointerUp(const PointerEvent& /*e*/) {}
    virtual void onPointerClick(const PointerEvent& /*e*/) {}
    virtual void onDrag(const PointerEvent& /*e*/) {}
    /// The application gained (true) or lost (false) focus, e.g. it went to the background.
    virtual void onApplicationFocus(bool /*focused*/) {}

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    /// The base versions report that the type has no per-frame work, so the world stops calling
    /// them for every instance of the type: an override must not call Component::update().
    virtual void update();
    virtual void lateUpdate();
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    void invokeTyped(std::function<void(Component&)> call, const MethodKey& key, float delaySeconds);
    void cancelInvoke(const MethodKey& key);
    bool isInvoking(const MethodKey& key) const;
    void invokeOfOtherType() const;
    bool isA(TypeKey key) const;

    friend class World;
    friend class GameObject;
    friend class Scheduler;
    friend class SceneLoader;

    GameObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    ComponentId id_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    bool destroyPending_ = false;
    uint32_t updateSlot_ = UINT32_MAX;
    uint32_t lateUpdateSlot_ = UINT32_MAX;
    SmallList<uint32_t, 4> invokes_;    // scheduler invocation slots
    SmallList<RoutineId, 2> routines_;  // routines this component started
};

}  // namespace engine

#include "engine/core/game_object.h"

template <class T>
T* engine::Component::getComponent() const {
    return object_->getComponent<T>();
}

template <class T, class R>
void engine::Component::invoke(R (T::*method)(), float delaySeconds) {
    static_assert(std::is_base_of_v<Component, T>);
    if (!isA(typeKey<T>())) return invokeOfOtherType();
    invokeTyped(
        [method](Component& c) {
            if constexpr (std::is_same_v<std::decay_t<R>, Routine>)
                c.startRoutine((static_cast<T&>(c).*method)());
            else
                (static_cast<T&>(c).*method)();
        },
        MethodKey::of(method), delaySeconds);
}
