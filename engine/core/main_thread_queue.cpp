#include "engine/core/main_thread_queue.h"

#include <exception>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {

namespace {
// An owner already asked to be destroyed takes no more work, though it lingers to the frame's end.
bool gone(const GameObject* o) {
    return !o || o->isBeingDestroyed();
}
bool gone(const Component* c) {
    return !c || c->isBeingDestroyed() || c->gameObject().isBeingDestroyed();
}
}  // namespace

void MainThreadQueue::push(Item item) {
    {
        std::lock_guard lock(mutex_);
        if (!closed_) {
            items_.push_back(std::move(item));
            return;
        }
    }
    // Dropped outside the lock: the work's captures may post again as they are destroyed.
    item.work = nullptr;
}

void MainThreadQueue::post(Work work) { push(Item{Item::Owner::None, {}, {}, std::move(work)}); }

void MainThreadQueue::post(ObjectRef owner, Work work) {
    push(Item{Item::Owner::Object, owner, {}, std::move(work)});
}

void MainThreadQueue::post(AnyComponentRef owner, Work work) {
    push(Item{Item::Owner::Component, {}, owner, std::move(work)});
}

size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

bool MainThreadQueue::closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

void MainThreadQueue::close() {
    std::vector<Item> dropped;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(items_);
    }
}

void MainThreadQueue::drain(const std::function<void(const char* what)>& onError) {
    if (draining_) return;
    {
        std::lock_guard lock(mutex_);
        if (items_.empty()) return;
        running_.swap(items_);
    }
    draining_ = true;
    for (Item& item : running_) {
        const bool ownerGone = (item.kind == Item::Owner::Object && gone(item.object.get())) ||
                               (item.kind == Item::Owner::Component && gone(item.component.get()));
        if (ownerGone || !item.work) continue;
        try {
            item.work();
        } catch (const std::exception& e) {
            if (onError) onError(e.what());
        } catch (...) {
            if (onError) onError("unknown exception");
        }
        // Captures go now, on the main thread, in posting order.
        item.work = nullptr;
    }
    running_.clear();
    draining_ = false;
}

}  // namespace engine
