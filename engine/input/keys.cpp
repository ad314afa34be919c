/*
 * Maps key names to keys and back through one table, and turns injected presses into state that
 * lasts one frame. Presses wait in pending_ until beforeUpdate, which announces each to the
 * listeners. They then stay visible to keyDown only if nothing blocks the keys.
 */
#include "engine/input/keys.h"

#include <algorithm>
#include <utility>

#include "engine/core/world.h"

namespace engine {

namespace {
constexpr std::pair<const char*, Key> kNames[] = {
    {"back", Key::Back}, {"f7", Key::F7},     {"f8", Key::F8},     {"f9", Key::F9},       {"f10", Key::F10},
    {"up", Key::Up},     {"down", Key::Down}, {"left", Key::Left}, {"right", Key::Right}, {"enter", Key::Enter}};
}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
    for (const auto& [n, key] : kNames)
        if (name == n) return key;
    return std::nullopt;
}

const char* keyName(Key key) {
    for (const auto& [n, k] : kNames)
        if (k == key) return n;
    return "back";
}

void Keys::setBlocked(bool blocked, const void* owner) {
    const auto it = std::find(blockers_.begin(), blockers_.end(), owner);
    if (blocked && it == blockers_.end()) blockers_.push_back(owner);
    if (!blocked && it != blockers_.end()) blockers_.erase(it);
}

void Keys::injectKey(Key key) {
    pending_.push_back(key);
}

bool Keys::keyDown(Key key) const {
    // The frame number matters because down_ keeps the last presses until the next beforeUpdate.
    return downFrame_ == world_.time().frameCount && std::find(down_.begin(), down_.end(), key) != down_.end();
}

void Keys::beforeUpdate(World& world) {
    down_.clear();
    // A key injected by a listener lands in the emptied pending_ and waits for the next frame.
    down_.swap(pending_);
    downFrame_ = world.time().frameCount;
    if (down_.empty()) return;
    // A key that lifts the block (a panel's close) still belongs to what it closed.
    const bool wasBlocked = blocked();
    for (Key key : down_) pressed_.raise(key);
    if (wasBlocked || blocked()) down_.clear();
}

}  // namespace engine
