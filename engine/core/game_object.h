#pragma once
// A scene object: a name, a tag, an active flag, a transform, ordered children and components.
// Objects are created and owned by the World; game code holds ObjectRef to keep one.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/ids.h"
#include "engine/core/object_ref.h"
#include "engine/core/transform.h"

namespace engine {

class Component;
class ComponentType;
class PendingContent;
class World;

class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    ObjectId id() const { return id_; }
    ObjectRef ref() { return ObjectRef(this); }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating wakes and enables the components of every object that becomes active in the
    /// hierarchy (parents first); deactivating disables them (children first) and ends their
    /// routines.
    void setActive(bool active);
    /// What the object builds when it is first activated (a lazy include's file); null once built,
    /// and for an ordinary object.
    PendingContent* pendingContent() const { return pending_.get(); }
    /// Builds that content now and leaves the object as active as it was, so that content play
    /// may never show is checked too. False when the build failed (it reported why).
    bool buildPendingContent();

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // ---- hierarchy ----
    GameObject* parent() const { return parent_; }
    GameObject* root();
    size_t childCount() const { return children_.size(); }
    /// Child by index; nullptr (and an error line) when out of range.
    GameObject* child(size_t index) const;
    /// Direct child by name; nullptr when there is none.
    GameObject* findChild(std::string_view name) const;
    /// Descendant by path relative to this object ("Panel/Buttons/Resume").
    GameObject* find(std::string_view path) const;
    size_t siblingIndex() const;
    /// Moves this object after its siblings (the other roots, for a root): it draws over them
    /// and catches the pointer before them.
    void setAsLastSibling();
    /// Moves this object under `parent` (nullptr: a root of its scene). With `keepWorldPosition`
    /// the world position, rotation and scale are kept; otherwise the local values are.
    void setParent(GameObject* parent, bool keepWorldPosition = true);
    /// "Root/Child/Leaf".
    std::string path() const;
    bool isDescendantOf(const GameObject& ancestor) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    // ---- components ----
    /// Adds a component by type; it is woken and enabled at once if this object is active.
    /// nullptr (and an error line) when the type was never registered, in every build.
    template <class T>
    T* addComponent();
    /// Adds a component by registered type name; nullptr (and an error line) for an unknown name.
    Component* addComponent(std::string_view typeName);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    /// This object, then its descendants depth-first. Inactive objects only with `includeInactive`.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    /// This object, then its ancestors.
    template <class T>
    T* getComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Room for `n` components, for one a level adds later in play.
    void reserveComponents(size_t n) { components_.reserve(n); }
    /// Room for `n` children, for a pool that adds them all at once.
    void reserveChildren(size_t n) { children_.reserve(n); }

    // ---- messages ----
    /// Calls the parameterless method `name` on every component of this object that has it, then
    /// on its parent's, up to the root. No receiver at all is an error line.
    void sendMessageUpwards(std::string_view name);

    /// Destroys this object and its subtree at the end of the frame.
    void destroy();
    bool isBeingDestroyed() const { return destroyPending_; }

private:
    friend class World;
    friend class Transform;
    friend class SceneLoader;

    Component& attach(std::unique_ptr<Component> c, const ComponentType& type);
    /// The registered type of a component to add; null with an error line naming the type.
    const ComponentType* typeToAdd(const std::type_info& type) const;

    World* world_;
    ObjectId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool staged_ = false;  // a root built by the scene loader, not yet in the world
    bool inMovedList_ = false;
    bool unlinkPending_ = false;    // destroyed in a batch; still in its parent's list until the batch ends
    bool childrenToSweep_ = false;  // some child has unlinkPending_
    uint32_t transformWatchers_ = 0;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::unique_ptr<PendingContent> pending_;  // built on the first activation, then dropped
};

}  // namespace engine

#include "engine/core/game_object_inl.h"
