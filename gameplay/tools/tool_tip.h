#pragma once
// What a tool's tip reacts to, so that code that plays a level (the built-in player, tests) can
// find a tool's targets from the scene instead of knowing each activity: the tags of the objects
// whose touch makes progress right now.

#include <string>
#include <vector>

namespace gameplay {

class ToolTip {
public:
    virtual ~ToolTip() = default;
    /// Tags of the objects this tip counts when its collider touches them.
    virtual std::vector<std::string> targetTags() const = 0;
};

}  // namespace gameplay
