#pragma once
// Runs an ad network's callback on the main thread: at once when it already arrives there, else
// posted to the world's main-thread queue, bound to the component that subscribed so that a late
// callback to a destroyed manager is dropped. Made on the main thread (the component's awake).

#include <memory>
#include <thread>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/object_ref.h"
#include "engine/core/world.h"

namespace vantrel {

class MainThreadHandoff {
public:
    MainThreadHandoff() = default;
    explicit MainThreadHandoff(engine::Component& owner)
        : queue_(owner.world().mainThreadQueue()), owner_(&owner), mainThread_(std::this_thread::get_id()) {}

    /// False for a default-made one, which would drop every callback.
    bool bound() const { return queue_ != nullptr; }

    /// Any thread. `work` may touch the owner and the facade.
    template <class Work>
    void run(Work&& work) const {
        if (std::this_thread::get_id() == mainThread_) {
            if (owner_.get()) work();
        } else if (queue_) {
            queue_->post(owner_, std::forward<Work>(work));
        }
    }

private:
    std::shared_ptr<engine::MainThreadQueue> queue_;
    engine::AnyComponentRef owner_;
    std::thread::id mainThread_;
};

}  // namespace vantrel
