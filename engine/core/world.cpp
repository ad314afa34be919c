#include "engine/core/world.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <exception>

#include "engine/base/console.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/pending_content.h"
#include "engine/core/type_registry.h"
#include "engine/prefs/prefs.h"

namespace engine {

namespace {
constexpr uint32_t kNoSlot = UINT32_MAX;

// Hooks are game code: one that throws is reported and the frame goes on.
template <class F>
void guarded(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        c.world().console().error("object '" + c.gameObject().path() + "': " + c.type().name() + "." + hook +
                                  " failed: " + e.what());
    }
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Dispatch lists: removal leaves a hole so that a list can change while it is being walked.

void World::DispatchList::add(Component* c, uint32_t& slot) {
    if (slot != kNoSlot) return;
    slot = static_cast<uint32_t>(items.size());
    items.push_back(c);
    ++live;
}

void World::DispatchList::remove(uint32_t& slot) {
    if (slot == kNoSlot) return;
    items[slot] = nullptr;
    slot = kNoSlot;
    --live;
    hasHoles = true;
}

void World::DispatchList::compact(uint32_t Component::*slotMember) {
    if (!hasHoles) return;
    size_t w = 0;
    for (Component* c : items) {
        if (!c) continue;
        c->*slotMember = static_cast<uint32_t>(w);
        items[w++] = c;
    }
    items.resize(w);
    hasHoles = false;
}

// ---------------------------------------------------------------------------------------------

namespace {
// The worlds alive now; a process has one or two, so a scan is the fastest lookup.
std::vector<std::pair<const World*, uint64_t>>& liveWorlds() {
    static std::vector<std::pair<const World*, uint64_t>> worlds;
    return worlds;
}
uint64_t nextWorldSerial = 0;
}  // namespace

bool World::isLive(const World* world, uint64_t serial) {
    for (const auto& [w, s] : liveWorlds())
        if (w == world && s == serial) return true;
    return false;
}

World::World(const TypeRegistry& registry, WorldServices services)
    : registry_(registry), serial_(++nextWorldSerial), services_(services), scheduler_(*this) {
    assert(services_.console && services_.app && "a world needs a console and application services");
    liveWorlds().emplace_back(this, serial_);
    // Room for what a frame of play destroys and moves, so that the first tool retired or panel
    // closed does not grow these mid-play.
    constexpr size_t kReservedPerFrame = 64;
    destroyObjects_.reserve(kReservedPerFrame);
    destroyComponents_.reserve(kReservedPerFrame);
    destroyingObjects_.reserve(kReservedPerFrame);
    destroyingComponents_.reserve(kReservedPerFrame);
    moved_.reserve(kReservedPerFrame);
}

World::~World() {
    // Work still waiting would never run; its captures go while the world they name still exists.
    mainThread_->close();
    // Components may refer to systems and the scheduler while they are torn down: objects first.
    keptAlive_.clear();
    while (!roots_.empty()) destroyNow(*roots_.back());
    systemOrder_.clear();
    // The last made goes first: it may use those made before it.
    while (!systems_.empty()) {
        const size_t index = systems_.back().index;
        systems_.back().system.reset();
        systemsByIndex_[index] = nullptr;
        systems_.pop_back();
    }
    std::erase(liveWorlds(), std::pair<const World*, uint64_t>(this, serial_));
}

Prefs& World::prefs() const {
    assert(services_.prefs && "this world has no preference store");
    return *services_.prefs;
}

void World::setTimeScale(float scale) {
    time_.timeScale = std::max(0.0f, scale);
}

void World::frame(double realSeconds) {
    // The frame's preference writes go to disk as one write once the frame is over.
    const Prefs::FrameScope prefsFrame(services_.prefs);
    time_.unscaledDeltaTime = static_cast<float>(realSeconds);
    time_.deltaTime = static_cast<float>(realSeconds * time_.timeScale);
    time_.unscaledTime += realSeconds;
    time_.time += realSeconds * time_.timeScale;
    ++time_.frameCount;

    runStarts();
    mainThread_->drain([this](const char* what) { console().error(std::string("main-thread work threw: ") + what); });
    runSystems(&WorldSystem::beforeUpdate);
    runUpdates();
    scheduler_.drain();
    runLateUpdates();
    runSystems(&WorldSystem::afterLateUpdate);
    runDestroys();
    runSystems(&WorldSystem::endOfFrame);
}

size_t detail::nextSystemIndex() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

WorldSystem& World::addSystem(size_t index, std::unique_ptr<WorldSystem> system) {
    if (systemsByIndex_.size() <= index) systemsByIndex_.resize(index + 1, nullptr);
    WorldSystem& ref = *system;
    systemsByIndex_[index] = &ref;
    systems_.push_back({index, std::move(system)});
    systemOrder_.push_back(&ref);
    std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                     [](const WorldSystem* a, const WorldSystem* b) { return a->order() < b->order(); });
    return ref;
}

void World::runSystems(void (WorldSystem::*hook)(World&)) {
    // A hook may create a system (which re-sorts the list): walk a copy; a new one joins next frame.
    systemsRunning_.assign(systemOrder_.begin(), systemOrder_.end());
    for (WorldSystem* s : systemsRunning_) (s->*hook)(*this);
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject& World::createObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& o = *owned;
    registerObject(o);
    o.parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(owned));
    else
        roots_.push_back(std::move(owned));
    propagateActive(o, parent ? parent->activeInHierarchy_ : true);
    return o;
}

void World::registerObject(GameObject& o) {
    o.id_ = objects_.insert(&o);
    ++hierarchyVersion_;
}

void World::noteTagTaken(std::string_view tag) {
    // Only tags someone asked about have a list; nothing is made here.
    if (auto it = tagLists_.find(tag); it != tagLists_.end()) it->second.stale = true;
}

const std::vector<GameObject*>& World::objectsTagged(std::string_view tag) const {
    auto it = tagLists_.find(tag);
    if (it == tagLists_.end()) it = tagLists_.emplace(std::string(tag), TagList{}).first;
    TagList& list = it->second;
    if (list.stale || list.hierarchyVersion != hierarchyVersion_) {
        list.objects.clear();
        // Room for every object: the list grows as objects take the tag, mid-play.
        if (list.objects.capacity() < objects_.liveCount()) list.objects.reserve(2 * objects_.liveCount());
        std::vector<GameObject*>& stack = tagWalk_;
        stack.clear();
        for (auto r = roots_.rbegin(); r != roots_.rend(); ++r) stack.push_back(r->get());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (o->tag_ == tag) list.objects.push_back(o);
            for (auto c = o->children_.rbegin(); c != o->children_.rend(); ++c) stack.push_back(c->get());
        }
        list.stale = false;
        list.hierarchyVersion = hierarchyVersion_;
    } else {
        // Those that gave the tag up since.
        std::erase_if(list.objects, [&](const GameObject* o) { return o->tag_ != tag; });
    }
    return list.objects;
}
void World::registerComponent(Component& c) {
    c.id_ = components_.insert(&c);
    // The update lists get room for every component there is, as scenes load, so that tools and
    // panels enabled later in play join them without growing them.
    const size_t n = components_.liveCount();
    for (DispatchList* list : {&update_, &lateUpdate_})
        if (list->items.capacity() < n) list->items.reserve(2 * n);
}

GameObject* World::findByName(std::string_view name) const {
    std::vector<const GameObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy_) continue;
        if (o->name_ == name && !o->destroyPending_) return const_cast<GameObject*>(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    return nullptr;
}

GameObject* World::findByPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->name_ != first || r->destroyPending_) continue;
        if (slash == std::string_view::npos) return r.get();
        if (GameObject* o = r->find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

void World::keepAlive(GameObject& object) {
    GameObject* root = object.root();
    if (!isKeptAlive(*root)) keptAlive_.push_back(root->id());
}

bool World::isKeptAlive(const GameObject& object) const {
    const GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    return std::find(keptAlive_.begin(), keptAlive_.end(), root->id()) != keptAlive_.end();
}

void World::adoptRoot(std::unique_ptr<GameObject> o) {
    ++hierarchyVersion_;
    roots_.push_back(std::move(o));
}

std::unique_ptr<GameObject> World::releaseRoot(GameObject& o) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == &o; });
    assert(it != roots_.end());
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    ++hierarchyVersion_;
    return owned;
}

void World::watchTransform(GameObject& object, bool watch) {
    if (watch)
        ++object.transformWatchers_;
    else if (object.transformWatchers_ > 0)
        --object.transformWatchers_;
}

void World::noteMoved(GameObject& o) {
    if (o.transformWatchers_ == 0 || o.inMovedList_) return;
    o.inMovedList_ = true;
    moved_.push_back(o.id());
}

void World::takeMovedObjects(std::vector<ObjectId>& out) {
    out.clear();
    out.swap(moved_);
    // The buffers take turns: the one handed back gets the room the taker has made for its step.
    if (moved_.capacity() < out.capacity()) moved_.reserve(out.capacity());
    for (ObjectId id : out)
        if (GameObject* o = resolve(id)) o->inMovedList_ = false;
}

// ---------------------------------------------------------------------------------------------
// Activation. A walk flips activeInHierarchy parent-first when activating and children-first when
// deactivating; an object already in the wanted state has a consistent subtree (a hook may have
// changed it meanwhile) and is skipped.

void World::propagateActive(GameObject& o, bool parentActive) {
    const bool active = o.activeSelf_ && parentActive && !o.staged_;
    if (active == o.activeInHierarchy_) return;
    if (active && o.pending_) {
        // Built before the walk takes its ids, so that the new content wakes with the object.
        const std::unique_ptr<PendingContent> content = std::move(o.pending_);
        content->build(o);
    }
    // Hooks may add, remove or destroy anything: walk ids taken beforehand. The ids live on shared
    // stacks (this call's slice from `base`), so a big activation costs no allocation per object.
    const size_t compBase = activationComponents_.size();
    for (const auto& c : o.components_) activationComponents_.push_back(c->id());
    const size_t compEnd = activationComponents_.size();
    const size_t kidBase = activationObjects_.size();
    for (const auto& k : o.children_) activationObjects_.push_back(k->id());
    const size_t kidEnd = activationObjects_.size();

    o.activeInHierarchy_ = active;
    if (active) {
        for (size_t i = compBase; i < compEnd; ++i) {
            Component* c = resolve(activationComponents_[i]);
            if (c && !c->destroyPending_ && o.activeInHierarchy_) activateComponent(*c);
        }
        for (size_t i = kidBase; i < kidEnd; ++i) {
            GameObject* k = resolve(activationObjects_[i]);
            if (k && k->parent_ == &o) propagateActive(*k, o.activeInHierarchy_);
        }
    } else {
        for (size_t i = kidBase; i < kidEnd; ++i) {
            GameObject* k = resolve(activationObjects_[i]);
            if (k && k->parent_ == &o) propagateActive(*k, false);
        }
        for (size_t i = compBase; i < compEnd; ++i) {
            Component* c = resolve(activationComponents_[i]);
            if (!c) continue;
            c->stopAllRoutines();
            disableComponent(*c);
        }
    }
    activationComponents_.resize(compBase);
    activationObjects_.resize(kidBase);
}

void World::activateComponent(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        guarded(c, "awake", [&] { c.awake(); });
    }
    if (c.enabled_ && !c.destroyPending_ && c.object_->activeInHierarchy_) enableComponent(c);
}

void World::enableComponent(Component& c) {
    if (c.enabledCalled_) return;
    c.enabledCalled_ = true;
    if (c.started_) {
        if (c.type_->usesUpdate) update_.add(&c, c.updateSlot_);
        if (c.type_->usesLateUpdate) lateUpdate_.add(&c, c.lateUpdateSlot_);
    } else if (!c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(c.id_);
    }
    guarded(c, "onEnable", [&] { c.onEnable(); });
}

void World::disableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    update_.remove(c.updateSlot_);
    lateUpdate_.remove(c.lateUpdateSlot_);
    guarded(c, "onDisable", [&] { c.onDisable(); });
}

void World::dropFromUpdate(Component& c) {
    c.type_->usesUpdate = false;
    update_.remove(c.updateSlot_);
}

void World::dropFromLateUpdate(Component& c) {
    c.type_->usesLateUpdate = false;
    lateUpdate_.remove(c.lateUpdateSlot_);
}

// ---------------------------------------------------------------------------------------------
// Frame phases

void World::runStarts() {
    // The queue may grow while it runs: a start() that adds components gets them started too.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = resolve(startQueue_[i]);
        if (!c) continue;
        c->startQueued_ = false;
        // Disabled before its first frame: start waits until it is enabled again.
        if (c->started_ || !c->enabledCalled_ || c->destroyPending_) continue;
        c->started_ = true;
        guarded(*c, "start", [&] { c->start(); });
        if (c->enabledCalled_) {
            if (c->type_->usesUpdate) update_.add(c, c->updateSlot_);
            if (c->type_->usesLateUpdate) lateUpdate_.add(c, c->lateUpdateSlot_);
        }
    }
    startQueue_.clear();
}

void World::runUpdates() {
    // Components added during the walk wait for the next frame.
    const size_t n = update_.items.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = update_.items[i];
        if (c) guarded(*c, "update", [&] { c->update(); });
    }
    update_.compact(&Component::updateSlot_);
}

void World::runLateUpdates() {
    const size_t n = lateUpdate_.items.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = lateUpdate_.items[i];
        if (c) guarded(*c, "lateUpdate", [&] { c->lateUpdate(); });
    }
    lateUpdate_.compact(&Component::lateUpdateSlot_);
}

// ---------------------------------------------------------------------------------------------
// Destruction, deferred to the end of the frame.

void World::queueDestroy(GameObject& o) {
    if (o.destroyPending_) return;
    o.destroyPending_ = true;
    destroyObjects_.push_back(o.id());
}

void World::queueDestroy(Component& c) {
    if (c.destroyPending_) return;
    c.destroyPending_ = true;
    destroyComponents_.push_back(c.id());
}

void World::runDestroys() {
    // onDestroy hooks may destroy more; keep going until nothing is left.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        // Swapped, not moved out, so that both batches keep their storage for the next frame.
        destroyingComponents_.clear();
        destroyingComponents_.swap(destroyComponents_);
        for (ComponentId id : destroyingComponents_)
            if (Component* c = resolve(id)) destroyComponentNow(*c);
        destroyingComponents_.clear();
        destroyingObjects_.clear();
        destroyingObjects_.swap(destroyObjects_);
        for (ObjectId id : destroyingObjects_)
            if (GameObject* o = resolve(id)) destroyDeferringUnlink(*o);
        destroyingObjects_.clear();
        sweepUnlinked();
    }
    update_.compact(&Component::updateSlot_);
    lateUpdate_.compact(&Component::lateUpdateSlot_);
}

void World::destroyComponentNow(Component& c) {
    c.destroyPending_ = true;
    disableComponent(c);
    c.stopAllRoutines();
    c.cancelInvoke();
    if (c.awoken_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
    // onDestroy may have started routines or invocations; they die with the component.
    c.stopAllRoutines();
    c.cancelInvoke();
    update_.remove(c.updateSlot_);
    lateUpdate_.remove(c.lateUpdateSlot_);
    components_.erase(c.id_);
    ++hierarchyVersion_;
    // Components go last first: search from the back.
    auto& list = c.object_->components_;
    auto it = std::find_if(list.rbegin(), list.rend(), [&](const auto& p) { return p.get() == &c; });
    assert(it != list.rend());
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(std::next(it).base());
    owned.reset();
}

void World::destroyNow(GameObject& o) {
    if (o.unlinkPending_) {  // destroyed earlier in this batch; only its place in the list is left
        unlink(o);
        return;
    }
    const ObjectRef self(o);
    o.destroyPending_ = true;
    propagateActive(o, false);
    if (!self) return;
    // Children first, then this object's components, mirroring creation.
    while (!o.children_.empty()) destroyNow(*o.children_.back());
    while (!o.components_.empty()) destroyComponentNow(*o.components_.back());
    objects_.erase(o.id_);
    ++hierarchyVersion_;
    unlink(o);
}

void World::unlink(GameObject& o) {
    // Children go last first: search from the back.
    auto& list = o.parent_ ? o.parent_->children_ : roots_;
    if (!o.parent_) std::erase(keptAlive_, o.id_);
    auto it = std::find_if(list.rbegin(), list.rend(), [&](const auto& p) { return p.get() == &o; });
    if (it == list.rend()) return;  // a staged root its loader still owns
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(std::next(it).base());
}

void World::destroyDeferringUnlink(GameObject& o) {
    const ObjectRef self(o);
    o.destroyPending_ = true;
    propagateActive(o, false);
    if (!self || o.unlinkPending_) return;
    while (!o.children_.empty()) destroyNow(*o.children_.back());
    while (!o.components_.empty()) destroyComponentNow(*o.components_.back());
    objects_.erase(o.id_);
    ++hierarchyVersion_;
    if (o.parent_ && o.parent_->unlinkPending_) {
        unlink(o);  // its parent's list is going too
        return;
    }
    o.unlinkPending_ = true;
    if (!o.parent_) {
        std::erase(keptAlive_, o.id_);
        rootsToSweep_ = true;
    } else if (!o.parent_->childrenToSweep_) {
        o.parent_->childrenToSweep_ = true;
        parentsToSweep_.push_back(o.parent_->id_);
    }
}

void World::sweepUnlinked() {
    const auto gone = [](const std::unique_ptr<GameObject>& p) { return p->unlinkPending_; };
    for (ObjectId id : parentsToSweep_)
        if (GameObject* p = resolve(id)) {
            p->childrenToSweep_ = false;
            std::erase_if(p->children_, gone);
        }
    parentsToSweep_.clear();
    if (rootsToSweep_) std::erase_if(roots_, gone);
    rootsToSweep_ = false;
}

void World::clearScene() {
    std::vector<ObjectId> doomed;
    for (const auto& r : roots_)
        if (!isKeptAlive(*r)) doomed.push_back(r->id());
    // Disable everything first, while every object of the scene still exists, so that disable
    // hooks calling into other objects of the scene find them; then destroy.
    for (ObjectId id : doomed)
        if (GameObject* o = resolve(id)) propagateActive(*o, false);
    for (ObjectId id : doomed)
        if (GameObject* o = resolve(id)) destroyDeferringUnlink(*o);
    sweepUnlinked();
}

}  // namespace engine
