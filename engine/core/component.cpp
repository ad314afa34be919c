/*
 * Carries out a component's requests mostly by forwarding them to the world that object_ leads to.
 * Methods called by name are looked up in the component's type, while timed calls and routines go
 * to the world's scheduler, with their slots and ids listed in invokes_ and routines_. Cancelling
 * and stopping also go through the scheduler, which edits those lists in turn. object_ and type_
 * are set when an object attaches the component, so most methods need that to have happened first.
 */
#include "engine/core/component.h"

#include <algorithm>
#include <array>

#include "engine/base/console.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

void Component::logError(std::string_view text) const {
    world().console().error(type_->name() + " on '" + object_->path() + "': " + std::string(text));
}

Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}
World& Component::world() const {
    return object_->world();
}

// The flag is stored even when the world is not told: a component that is unattached, on an
// inactive object or awaiting destruction just remembers it. Setting the value it already has does
// nothing, so hooks are not repeated.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!object_ || !object_->activeInHierarchy() || destroyPending_) return;
    if (enabled)
        world().activateComponent(*this);
    else
        world().disableComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

void Component::destroy() {
    world().queueDestroy(*this);
}

void Component::update() {
    world().dropFromUpdate(*this);
}
void Component::onTriggerStay2D(Collider2D& /*other*/) {
    // Clears a flag on the shared type, not on this instance, so one call that gets here counts
    // for every component of the type.
    type_->usesTriggerStay = false;
}
void Component::lateUpdate() {
    world().dropFromLateUpdate(*this);
}

bool Component::call(std::string_view name, const Arg& arg) {
    const MethodInfo* m = type_->findMethod(name);
    if (!m) {
        world().console().error("object '" + object_->path() + "': " + type_->name() + " has no method '" +
                                std::string(name) + "'");
        return false;
    }
    // Kinds must match exactly, with no conversion: an int 1 given to a method that takes a float
    // is refused.
    if (m->arg != argKind(arg)) {
        world().console().error("object '" + object_->path() + "': " + type_->name() + "." + m->name + " takes " +
                                std::string(argKindName(m->arg)) + ", not " + std::string(argKindName(argKind(arg))));
        return false;
    }
    m->call(*this, arg);
    return true;
}

void Component::invoke(std::string_view name, float delaySeconds) {
    const MethodInfo* m = type_->findMethod(name);
    // A timed call carries no argument, so a method that needs one is refused now, not when the
    // delay runs out.
    if (!m || m->arg != ArgKind::None) {
        world().console().error("object '" + object_->path() + "': cannot invoke '" + std::string(name) +
                                "': " + type_->name() + (m ? " needs an argument for it" : " has no such method"));
        return;
    }
    world().scheduler().scheduleInvoke(*this, *m, delaySeconds);
}

void Component::invokeTyped(std::function<void(Component&)> call, const MethodKey& key, float delaySeconds) {
    // A registered method goes the way of a call by name, so that its name finds it later.
    for (const MethodInfo& m : type_->methods())
        if (m.key == key) {
            world().scheduler().scheduleInvoke(*this, m, delaySeconds);
            return;
        }
    world().scheduler().scheduleInvoke(*this, std::move(call), key, delaySeconds);
}

bool Component::isA(TypeKey key) const {
    return type_ && type_->is(key);
}

void Component::invokeOfOtherType() const {
    world().console().error("object '" + object_->path() + "': " + type_->name() +
                            " cannot invoke a method of a type it is not");
}

void Component::cancelInvoke(const MethodKey& key) {
    Scheduler& s = world().scheduler();
    // Runs from the last index down because cancelling takes the slot out of invokes_, and entries
    // still to be visited must keep their indices. Three slots are visited as 2, 1, 0; an empty
    // list skips the body.
    for (size_t i = invokes_.size(); i-- > 0;)
        if (s.invokeMatches(invokes_[i], key)) s.cancelInvoke(invokes_[i]);
}

bool Component::isInvoking(const MethodKey& key) const {
    const Scheduler& s = object_->world().scheduler();
    return std::any_of(invokes_.begin(), invokes_.end(), [&](uint32_t slot) { return s.invokeMatches(slot, key); });
}

void Component::cancelInvoke() {
    while (!invokes_.empty()) world().scheduler().cancelInvoke(invokes_.back());
}

void Component::cancelInvoke(std::string_view name) {
    Scheduler& s = world().scheduler();
    for (size_t i = invokes_.size(); i-- > 0;)
        if (const MethodInfo* m = s.invokeMethod(invokes_[i]); m && m->name == name) s.cancelInvoke(invokes_[i]);
}

bool Component::isInvoking() const {
    return !invokes_.empty();
}

bool Component::isInvoking(std::string_view name) const {
    const Scheduler& s = object_->world().scheduler();
    return std::any_of(invokes_.begin(), invokes_.end(), [&](uint32_t slot) {
        const MethodInfo* m = s.invokeMethod(slot);
        return m && m->name == name;
    });
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!object_->activeInHierarchy()) {
        world().console().error("object '" + object_->path() + "': " + type_->name() +
                                " cannot start a routine while the object is inactive");
        return {};
    }
    return world().scheduler().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) {
    world().scheduler().stop(handle);
}

void Component::stopAllRoutines() {
    // stop() edits routines_ through the scheduler; work on a copy (on the stack for the few
    // routines a component usually has).
    std::array<RoutineId, 8> few;
    std::vector<RoutineId> many;
    const RoutineId* ids = few.data();
    const size_t n = routines_.size();
    // Eight ids fit the array; a ninth sends them all to the vector, and ids points at whichever
    // is used. The count is taken before the first stop, as routines_ changes during the loop.
    if (n <= few.size()) {
        std::copy(routines_.begin(), routines_.end(), few.begin());
    } else {
        many.assign(routines_.begin(), routines_.end());
        ids = many.data();
    }
    for (size_t i = 0; i < n; ++i) world().scheduler().stop(ids[i]);
}

}  // namespace engine
