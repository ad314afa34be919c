#pragma once
// Device keys, polled the way game code asks "was it pressed this frame?". Only the back key
// (Android back, Escape on a desktop) exists so far.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/world_system.h"

namespace engine {

enum class Key { Back };

/// "back" → Key::Back; nullopt for a name no key has.
std::optional<Key> keyFromName(std::string_view name);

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

    /// While blocked (something covers the game), presses are dropped.
    void setBlocked(bool blocked) { blocked_ = blocked; }
    bool blocked() const { return blocked_; }

    void beforeUpdate(World& world) override;

private:
    World& world_;
    std::vector<Key> pending_;
    std::vector<Key> down_;
    uint64_t downFrame_ = 0;
    bool blocked_ = false;
};

}  // namespace engine
