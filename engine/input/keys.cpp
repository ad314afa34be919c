#include "engine/input/keys.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

std::optional<Key> keyFromName(std::string_view name) {
    if (name == "back") return Key::Back;
    return std::nullopt;
}

void Keys::injectKey(Key key) {
    pending_.push_back(key);
}

bool Keys::keyDown(Key key) const {
    return downFrame_ == world_.time().frameCount && std::find(down_.begin(), down_.end(), key) != down_.end();
}

void Keys::beforeUpdate(World& world) {
    down_.clear();
    down_.swap(pending_);
    if (blocked_) down_.clear();
    downFrame_ = world.time().frameCount;
}

}  // namespace engine
