/*
 * Keeps the scene tree, in which an object owns its children and components and the world owns the
 * roots. Paths, look-ups and upward messages walk it through parent_ and children_. Changes of
 * parent, sibling order or components raise the world's hierarchyVersion_, and changes that can
 * affect activity are passed to the world, which carries them out. Destruction is only queued, so
 * a child can still be listed while marked destroyPending_.
 */
#include "engine/core/game_object.h"

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <span>

#include "engine/base/console.h"
#include "engine/core/component.h"
#include "engine/core/pending_content.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

GameObject* GameObject::child(size_t index) const {
    if (index >= children_.size()) {
        world_->console().error("object '" + path() + "': no child at index " + std::to_string(index) + " (it has " +
                                std::to_string(children_.size()) + ")");
        return nullptr;
    }
    return children_[index].get();
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name && !c->destroyPending_) return c.get();
    return nullptr;
}

// Takes one part at a time: an empty part or "." stays put, ".." climbs, and another name goes
// down to a direct child. From Arm, "../Leg/Foot" visits the parent, then Leg, then Foot. An empty
// path gives this object; climbing above a root or missing a name gives null.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* o = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (part == "..")
            o = o->parent_;
        else if (!part.empty() && part != ".")
            o = o->findChild(part);
        if (!o) return nullptr;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(o);
}

size_t GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void GameObject::setAsLastSibling() {
    if (unlinkPending_ || staged_) return;
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
    if (it == list.end() || std::next(it) == list.end()) return;
    // Moves this object past the rest and keeps their order: for B in A B C D the result is A C D
    // B.
    std::rotate(it, std::next(it), list.end());
    ++world_->hierarchyVersion_;
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

bool GameObject::isDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root has no parent to ask, so it counts as under an active one unless it is staged.
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : !staged_;
    world_->propagateActive(*this, parentActive);
}

void GameObject::setTag(std::string tag) {
    tag_ = std::move(tag);
    world_->noteTagTaken(tag_);
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPosition) {
    if (newParent == parent_) return;
    // Destroyed in the batch being run: what is left goes with the batch's end.
    if (unlinkPending_ || (newParent && newParent->unlinkPending_)) return;
    // Without this test the tree could close into a loop, and walks up through parent_, such as
    // path(), would never end.
    if (newParent == this || (newParent && newParent->isDescendantOf(*this))) {
        world_->console().error("object '" + path() + "': cannot be parented under itself or a descendant");
        return;
    }
    // World values are read while the old parent is still linked, since they depend on the chain
    // of parents.
    const Affine worldMatrix = transform_.localToWorld();
    const Vec3 worldEuler = transform_.eulerAngles();
    const Vec3 worldScale = transform_.lossyScale();

    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& list = parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
        // Ownership is taken out before the slot is erased; erasing the slot while it still owned
        // this object would delete it.
        self = std::move(*it);
        list.erase(it);
    } else {
        self = world_->releaseRoot(*this);
    }
    parent_ = newParent;
    ++world_->hierarchyVersion_;
    if (newParent)
        newParent->children_.push_back(std::move(self));
    else
        world_->adoptRoot(std::move(self));

    if (keepWorldPosition) {
        const Affine parentInverse = newParent ? newParent->transform_.worldToLocal() : Affine{};
        transform_.position_ = parentInverse.apply(worldMatrix.t);
        const Vec3 parentEuler = newParent ? newParent->transform_.eulerAngles() : Vec3{};
        const Vec3 parentScale = newParent ? newParent->transform_.lossyScale() : Vec3{1, 1, 1};
        // Angles are subtracted and scales divided axis by axis: a world angle of 90 under a
        // parent at 30 is stored as 60, and a world scale of 6 under a parent scale of 2 as 3.
        // Where the parent scale is 0 the world scale is kept, which avoids dividing by zero.
        transform_.euler_ = worldEuler - parentEuler;
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        transform_.scale_ = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                             div(worldScale.z, parentScale.z)};
    }
    transform_.markMoved();
    const bool parentActive = newParent ? newParent->activeInHierarchy_ : !staged_;
    world_->propagateActive(*this, parentActive);
}

Component* GameObject::addComponent(std::string_view typeName) {
    const ComponentType* type = world_->registry().find(typeName);
    if (!type) {
        world_->console().error("object '" + path() + "': unknown component type '" + std::string(typeName) + "'");
        return nullptr;
    }
    return &attach(type->create(), *type);
}

const ComponentType* GameObject::typeToAdd(const std::type_info& type) const {
    const ComponentType* found = world_->registry().find(std::type_index(type));
    if (!found) {
        int status = 0;
        // The demangler returns a buffer from malloc, hence std::free as the deleter; if it fails,
        // the raw type name is printed.
        std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                        std::free);
        world_->console().error("object '" + path() + "': cannot add a " +
                                (status == 0 && readable ? readable.get() : type.name()) +
                                ", its component type is not registered");
    }
    return found;
}

Component& GameObject::attach(std::unique_ptr<Component> c, const ComponentType& type) {
    Component& ref = *c;
    // Both back pointers are set before the world hears of the component, because its hooks need
    // them once it is activated. The reference outlasts the move, as only the owning pointer
    // changes hands.
    ref.object_ = this;
    ref.type_ = &type;
    components_.push_back(std::move(c));
    if (type.usesTriggerStay) ++world_->stayListenerEpoch_;
    ++world_->hierarchyVersion_;
    world_->registerComponent(ref);
    if (activeInHierarchy_) world_->activateComponent(ref);
    return ref;
}

void GameObject::sendMessageUpwards(std::string_view name) {
    bool received = false;
    // Hold ids: a receiver may destroy or reparent objects on the way up.
    for (ObjectRef o(this); o; o = ObjectRef(o->parent_)) {
        // An inactive object is passed over, but the climb goes on to its parent.
        if (!o->activeInHierarchy_) continue;
        // On the stack for the few components an object usually has.
        std::array<ComponentId, 16> few;
        std::vector<ComponentId> many;
        const size_t n = o->components_.size();
        ComponentId* ids = few.data();
        if (n > few.size()) {
            many.resize(n);
            ids = many.data();
        }
        for (size_t i = 0; i < n; ++i) ids[i] = o->components_[i]->id();
        for (ComponentId id : std::span<const ComponentId>(ids, n)) {
            // Each id is resolved just before its call, so one that an earlier receiver made stale
            // is skipped. The message does not stop at the first receiver.
            Component* c = world_->resolve(id);
            if (!c) continue;
            const MethodInfo* m = c->type().findMethod(name);
            if (!m || m->arg != ArgKind::None) continue;
            received = true;
            m->call(*c, Arg{});
        }
    }
    if (!received) world_->console().error("message '" + std::string(name) + "' from '" + path() + "' has no receiver");
}

bool GameObject::buildPendingContent() {
    if (!pending_) return true;
    // Taking the content out first empties pending_, so a call made during the build returns true
    // at once, and a failed build is not repeated by calling again.
    const std::unique_ptr<PendingContent> content = std::move(pending_);
    return content->build(*this);
}

void GameObject::destroy() {
    world_->queueDestroy(*this);
}

}  // namespace engine
