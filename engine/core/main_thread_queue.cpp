#include "engine/core/main_thread_queue.h"

#include <exception>
#include <utility>

namespace engine {

void MainThreadQueue::push(Item item) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(item));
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

void MainThreadQueue::drain(const std::function<void(const char* what)>& onError) {
    {
        std::lock_guard lock(mutex_);
        if (items_.empty()) return;
        running_.swap(items_);
    }
    for (Item& item : running_) {
        const bool ownerGone = (item.kind == Item::Owner::Object && !item.object) ||
                               (item.kind == Item::Owner::Component && !item.component);
        if (ownerGone || !item.work) continue;
        try {
            item.work();
        } catch (const std::exception& e) {
            if (onError) onError(e.what());
        }
    }
    running_.clear();
}

}  // namespace engine
