#pragma once
// The world owns every scene object, drives the frame and holds the engine services. One frame:
//   1. time advances (scaled by the time scale)
//   2. pending start() calls run (a loaded scene is fully awoken and enabled before this)
//   3. work posted to mainThreadQueue() from any thread, then systems' beforeUpdate: pointer input, physics and trigger
//   notifications
//   4. update() on every active, enabled, started component
//   5. the scheduler: due timed invocations, then routines whose wait is over
//   6. lateUpdate()
//   7. systems' afterLateUpdate: drawing, audio
//   8. end of frame: deferred destroys, systems' endOfFrame, then a pending scene load
//   9. the preferences set during the frame are written to disk, once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/ids.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/scheduler.h"
#include "engine/core/slot_table.h"
#include "engine/core/time.h"
#include "engine/core/world_system.h"

namespace engine {

namespace detail {
/// Hands out the next system index; each system type takes one on its first look-up.
size_t nextSystemIndex();
template <class T>
size_t systemIndex() {
    static const size_t index = nextSystemIndex();
    return index;
}
}  // namespace detail

class AppServices;
class Component;
class ComponentType;
class Console;
class DiskWriter;
class GameObject;
class Prefs;
class SceneManager;
class TypeRegistry;

/// Services the world uses but does not own. Console and app are required; prefs may be null in
/// tests that never touch them.
struct WorldServices {
    Console* console = nullptr;
    AppServices* app = nullptr;
    Prefs* prefs = nullptr;
    /// Where whole-file writes of the data folder go off this thread; null: each store writes itself.
    DiskWriter* diskWriter = nullptr;
};

class World {
public:
    World(const TypeRegistry& registry, WorldServices services);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const TypeRegistry& registry() const { return registry_; }
    /// Unique per world made in this process, so references can tell a world that has ended
    /// from a new one at the same address.
    uint64_t serial() const { return serial_; }
    static bool isLive(const World* world, uint64_t serial);
    Console& console() const { return *services_.console; }
    AppServices& app() const { return *services_.app; }
    Prefs& prefs() const;
    DiskWriter* diskWriter() const { return services_.diskWriter; }
    Scheduler& scheduler() { return scheduler_; }
    /// Work posted here from any thread runs at the start of the input phase of the next frame.
    /// Hand the shared_ptr to code that may outlive the world.
    const std::shared_ptr<MainThreadQueue>& mainThreadQueue() const { return mainThread_; }
    /// Made on first use as the last system of the end of the frame; defined with SceneManager.
    SceneManager& scenes();
    const Time& time() const { return time_; }
    void setTimeScale(float scale);

    /// Runs one frame of `realSeconds`.
    void frame(double realSeconds);

    // ---- objects ----
    /// Creates an active object under `parent` (or as a root of the active scene).
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    GameObject* resolve(ObjectId id) const { return objects_.get(id); }
    Component* resolve(ComponentId id) const { return components_.get(id); }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    /// First active object with this name anywhere in the loaded scenes.
    GameObject* findByName(std::string_view name) const;
    /// Object at "Root/Child/Leaf" from the roots of the loaded scenes (inactive ones included).
    GameObject* findByPath(std::string_view path) const;
    /// Every component of type T on active objects, in hierarchy order.
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const;
    template <class T>
    T* findComponent(bool includeInactive = false) const;
    /// Every object bearing `tag`, in hierarchy order, inactive ones included. The list is kept
    /// between calls and rebuilt only after objects were made, destroyed or moved, or some object
    /// took the tag, so asking again costs a pass over those objects rather than over the scene.
    /// Valid until the scene next changes.
    const std::vector<GameObject*>& objectsTagged(std::string_view tag) const;

    /// Keeps the root of `object` alive across scene loads.
    void keepAlive(GameObject& object);
    bool isKeptAlive(const GameObject& object) const;

    /// The world's system of type T, made on first use. A look-up is an index into a table: each
    /// system type gets its index once per process.
    template <class T>
    T& system();

    /// Object ids whose transform changed since the last call, for systems that mirror transforms
    /// (only objects that asked with watchTransform).
    void takeMovedObjects(std::vector<ObjectId>& out);
    void watchTransform(GameObject& object, bool watch);

    size_t objectCount() const { return objects_.liveCount(); }
    /// Goes up each time a component whose type handles trigger stays joins an object, so physics
    /// asks again who listens only when that may have changed.
    uint64_t stayListenerEpoch() const { return stayListenerEpoch_; }
    size_t updatingComponents() const { return update_.live; }
    /// Goes up whenever an object is made, destroyed or moved to another parent, or a component
    /// is added or destroyed: what a system that keeps a view of the scene relearns on.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class SceneManager;
    friend class SceneLoader;

    struct DispatchList {
        std::vector<Component*> items;
        size_t live = 0;
        bool hasHoles = false;
        void add(Component* c, uint32_t& slot);
        void remove(uint32_t& slot);
        void compact(uint32_t Component::*slotMember);
    };

    // Lifecycle plumbing used by GameObject and Component.
    void registerObject(GameObject& o);
    void registerComponent(Component& c);
    void activateComponent(Component& c);  // object became active (awake + enable)
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void propagateActive(GameObject& o, bool parentActive);
    void queueDestroy(GameObject& o);
    void queueDestroy(Component& c);
    void destroyNow(GameObject& o);
    /// Destroys `o` but leaves it in its parent's (or the roots') list until sweepUnlinked(), so
    /// that destroying many siblings costs one pass over each list.
    void destroyDeferringUnlink(GameObject& o);
    void sweepUnlinked();
    void unlink(GameObject& o);
    void destroyComponentNow(Component& c);
    void noteMoved(GameObject& o);
    void noteTagTaken(std::string_view tag);
    void dropFromUpdate(Component& c);
    void dropFromLateUpdate(Component& c);
    void adoptRoot(std::unique_ptr<GameObject> o);
    std::unique_ptr<GameObject> releaseRoot(GameObject& o);

    WorldSystem& addSystem(size_t index, std::unique_ptr<WorldSystem> system);
    void runSystems(void (WorldSystem::*hook)(World&));
    void runStarts();
    void runUpdates();
    void runLateUpdates();
    void runDestroys();
    /// Destroys every root not kept alive; used by scene loads.
    void clearScene();

    const TypeRegistry& registry_;
    uint64_t serial_;
    WorldServices services_;
    Time time_;
    Scheduler scheduler_;
    std::shared_ptr<MainThreadQueue> mainThread_ = std::make_shared<MainThreadQueue>();

    SlotTable<GameObject, ObjectId> objects_;
    SlotTable<Component, ComponentId> components_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<ObjectId> keptAlive_;
    std::vector<ObjectId> parentsToSweep_;
    bool rootsToSweep_ = false;

    DispatchList update_;
    DispatchList lateUpdate_;
    std::vector<ComponentId> startQueue_;
    std::vector<ObjectId> destroyObjects_;
    std::vector<ComponentId> destroyComponents_;
    std::vector<ObjectId> destroyingObjects_;  // the batch runDestroys() works through; kept storage
    std::vector<ComponentId> destroyingComponents_;
    std::vector<ObjectId> moved_;
    std::vector<ComponentId> activationComponents_;
    std::vector<ObjectId> activationObjects_;
    bool updating_ = false;
    uint64_t stayListenerEpoch_ = 0;

    struct OwnedSystem {
        size_t index;
        std::unique_ptr<WorldSystem> system;
    };
    std::vector<OwnedSystem> systems_;          // in the order they were made
    std::vector<WorldSystem*> systemsByIndex_;  // by detail::systemIndex<T>(); null where none
    std::vector<WorldSystem*> systemOrder_;
    std::vector<WorldSystem*> systemsRunning_;

    struct TagList {
        std::vector<GameObject*> objects;
        uint64_t hierarchyVersion = 0;
        bool stale = true;  // some object took the tag since the list was made
    };
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    uint64_t hierarchyVersion_ = 1;
    mutable std::unordered_map<std::string, TagList, StringHash, std::equal_to<>> tagLists_;
    mutable std::vector<GameObject*> tagWalk_;  // objectsTagged()'s walk, kept storage
};

}  // namespace engine

#include "engine/core/world_inl.h"
