#pragma once
// The dye brush's tip ("DyeBrushInner"): the locks and streaks count its entries as strokes, so a
// player of the level goes over each unfinished one, off it and over it again. It names the tags
// of the targets (the scene's locks and streaks); a finished target's collider is off, so it
// drops out by itself.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "gameplay/tools/tool_tip.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gameplay {

class DyeBrushTip : public engine::Component, public ToolTip {
public:
    /// Scene field: TargetTags.
    static void bind(engine::TypeBuilder<DyeBrushTip>& t);

    /// Tags of the locks and streaks this brush paints.
    std::vector<std::string> TargetTags;

    std::vector<std::string> targetTags() const override { return TargetTags; }
};

}  // namespace gameplay
