#pragma once
// An outside SDK's event, as C# SDKs expose them (`+=` on an event): subscribers are called in
// subscription order, on whichever thread the SDK raises the event. Subscribing, unsubscribing and
// raising may happen on different threads; a subscriber removed while an event is being raised on
// another thread may still receive that one event, as with the real SDKs.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/signal.h"

namespace snipwell {

template <class... Args>
class SdkEvent {
public:
    SdkEvent() = default;
    SdkEvent(const SdkEvent&) = delete;
    SdkEvent& operator=(const SdkEvent&) = delete;

    /// The returned connection unsubscribes when reset or destroyed (also after the event is gone).
    [[nodiscard]] engine::Connection subscribe(std::function<void(Args...)> fn) {
        std::lock_guard lock(state_->mutex);
        const uint64_t id = state_->next++;
        state_->slots.push_back({id, std::make_shared<std::function<void(Args...)>>(std::move(fn))});
        return engine::Connection([weak = std::weak_ptr<State>(state_), id] {
            if (auto s = weak.lock()) {
                std::lock_guard l(s->mutex);
                std::erase_if(s->slots, [id](const Slot& slot) { return slot.id == id; });
            }
        });
    }

    /// Calls every subscriber; callbacks may subscribe or unsubscribe meanwhile.
    void raise(Args... args) const {
        std::vector<std::shared_ptr<std::function<void(Args...)>>> snapshot;
        {
            std::lock_guard lock(state_->mutex);
            snapshot.reserve(state_->slots.size());
            for (const Slot& s : state_->slots) snapshot.push_back(s.fn);
        }
        for (const auto& fn : snapshot) (*fn)(args...);
    }

    size_t size() const {
        std::lock_guard lock(state_->mutex);
        return state_->slots.size();
    }
    bool empty() const { return size() == 0; }

private:
    struct Slot {
        uint64_t id;
        std::shared_ptr<std::function<void(Args...)>> fn;
    };
    struct State {
        mutable std::mutex mutex;
        std::vector<Slot> slots;
        uint64_t next = 0;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace snipwell
