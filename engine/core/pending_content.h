#pragma once
// What an object builds under itself the first time it becomes active, such as a scene file left
// unread until then: a scene holding many alternatives pays only for the one it shows.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

class PendingContent {
public:
    virtual ~PendingContent() = default;

    /// Builds the content into `into`, which is not active yet (it wakes with it), then runs what
    /// waited for it. A failed build is reported by the content itself, leaves `into` as it was
    /// and returns false.
    bool build(GameObject& into) {
        if (!buildInto(into)) return false;
        for (const auto& then : afterBuild_) then();
        afterBuild_.clear();
        return true;
    }
    /// Work that needs the content, such as a reference into it from elsewhere in the scene.
    void afterBuild(std::function<void()> then) { afterBuild_.push_back(std::move(then)); }

protected:
    virtual bool buildInto(GameObject& into) = 0;

private:
    std::vector<std::function<void()>> afterBuild_;
};

}  // namespace engine
