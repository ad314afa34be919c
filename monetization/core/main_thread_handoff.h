#pragma once
// Runs an ad network's callback on the main thread: at once when it already arrives there, else
// posted to the world's main-thread queue, bound to the component that subscribed so that a late
// callback to a destroyed manager is dropped. Made on the main thread (the component's awake).
// relay() subscribes a handler to an SDK event through it.

#include <memory>
#include <thread>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/object_ref.h"
#include "engine/core/world.h"
#include "services/common/sdk_event.h"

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

    /// Any thread. Always the next drain of the queue, even from the main thread.
    template <class Work>
    void defer(Work&& work) const {
        if (queue_) queue_->post(owner_, std::forward<Work>(work));
    }

    /// Subscribes `handler` to an SDK event so that it runs as run() says, with copies of the
    /// event's arguments.
    template <class... Args, class Handler>
    [[nodiscard]] engine::Connection relay(snipwell::SdkEvent<Args...>& event, Handler handler) const {
        return event.subscribe(
            [h = *this, handler](Args... args) { h.run([handler, ... copies = args] { handler(copies...); }); });
    }
    /// The same for a handler method of the owner.
    template <class... Args, class T, class... Params>
    [[nodiscard]] engine::Connection relay(snipwell::SdkEvent<Args...>& event, T* owner,
                                           void (T::*handler)(Params...)) const {
        return relay(event, [owner, handler](const auto&... a) { (owner->*handler)(a...); });
    }

private:
    std::shared_ptr<engine::MainThreadQueue> queue_;
    engine::AnyComponentRef owner_;
    std::thread::id mainThread_;
};

}  // namespace vantrel
