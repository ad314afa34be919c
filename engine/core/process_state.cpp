/*
 * Keeps reset callbacks in a function-local static, so that constructors of statics in other files
 * can register before main.
 */
#include "engine/core/process_state.h"

#include <vector>

namespace engine {

namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> all;
    return all;
}
}  // namespace

void ProcessState::onReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void ProcessState::resetAll() {
    for (auto& r : resets()) r();
}

}  // namespace engine
