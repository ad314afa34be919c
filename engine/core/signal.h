#pragma once
// A list of callbacks raised in subscription order. subscribe() returns a Connection that removes
// the callback when it goes out of scope, so a component that keeps one as a member can never be
// called after it is gone.

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    Connection(Connection&& o) noexcept : disconnect_(std::exchange(o.disconnect_, {})) {}
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            reset();
            disconnect_ = std::exchange(o.disconnect_, {});
        }
        return *this;
    }
    ~Connection() { reset(); }
    void reset() {
        if (disconnect_) std::exchange(disconnect_, {})();
    }

private:
    std::function<void()> disconnect_;
};

template <class... Args>
class Signal {
public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() { *alive_ = false; }

    [[nodiscard]] Connection subscribe(std::function<void(Args...)> fn) {
        const uint64_t id = next_++;
        slots_.push_back({id, std::move(fn)});
        return Connection([this, id, alive = alive_] {
            if (*alive) remove(id);
        });
    }

    void raise(Args... args) {
        // Copy so callbacks may subscribe or disconnect while being raised.
        const auto snapshot = slots_;
        for (const auto& s : snapshot)
            if (contains(s.id)) s.fn(args...);
    }

    size_t size() const { return slots_.size(); }

private:
    struct Slot {
        uint64_t id;
        std::function<void(Args...)> fn;
    };
    void remove(uint64_t id) {
        slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [id](const Slot& s) { return s.id == id; }),
                     slots_.end());
    }
    bool contains(uint64_t id) const {
        return std::any_of(slots_.begin(), slots_.end(), [id](const Slot& s) { return s.id == id; });
    }

    std::vector<Slot> slots_;
    uint64_t next_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
