#pragma once
// Device keys, polled the way game code asks "was it pressed this frame?". The game reads the back
// key (Android back, Escape on a desktop); the function and arrow keys exist on a desktop only and
// drive the developer tools drawn over the game.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/world_system.h"

namespace engine {

enum class Key { Back, F7, F8, F9, F10, Up, Down, Left, Right, Enter };

/// "back" → Key::Back, "f9" → Key::F9, "up", "enter", ...; nullopt for a name no key has.
std::optional<Key> keyFromName(std::string_view name);
const char* keyName(Key key);

class Keys : public WorldSystem {
public:
    static constexpr int kOrder = -200;

    explicit Keys(World& world) : world_(world) {}
    int order() const override { return kOrder; }

    /// A press of `key`, taking effect at the next beforeUpdate.
    void injectKey(Key key);
    /// True during exactly the frame in which a press of `key` was processed (from that frame's
    /// beforeUpdate until the next frame begins).
    bool keyDown(Key key) const;

    /// While blocked (something covers the game), keyDown sees no presses. Each `owner` blocks
    /// on its own: the keys are free again once every owner has let go.
    void setBlocked(bool blocked, const void* owner = nullptr);
    bool blocked() const { return !blockers_.empty(); }

    /// Raised in beforeUpdate for every press, blocked or not: what covers the game hears its own
    /// keys this way, and a listener costs nothing in frames without a press.
    Signal<Key>& pressed() { return pressed_; }

    void beforeUpdate(World& world) override;

private:
    World& world_;
    std::vector<Key> pending_;
    std::vector<Key> down_;
    uint64_t downFrame_ = 0;
    std::vector<const void*> blockers_;
    Signal<Key> pressed_;
};

}  // namespace engine
