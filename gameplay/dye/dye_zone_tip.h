#pragma once
// The working end of the shower or the dryer: its work runs while it stays in one of the level's
// zones (the zones' TriggerEvents react to this object's tag), so a player of the level brings it
// into a zone and holds it there until the tool is retired. It names the zones' tag.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "gameplay/tools/tool_tip.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gameplay {

class DyeZoneTip : public engine::Component, public ToolTip {
public:
    /// Scene field: ZoneTag.
    static void bind(engine::TypeBuilder<DyeZoneTip>& t);

    /// Tag of the zones this end works in.
    std::string ZoneTag;

    std::vector<std::string> targetTags() const override { return {ZoneTag}; }
};

}  // namespace gameplay
