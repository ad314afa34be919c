/*
 * Keeps a list of tool controllers without duplicates and steps the glide of those still alive
 * once per frame, ahead of pointer input.
 */
#include "gameplay/tools/tool_glide.h"

#include <algorithm>

#include "engine/input/pointer_input.h"
#include "gameplay/tools/tool_controller.h"

namespace gameplay {

int ToolGlide::order() const {
    return engine::PointerInput::kOrder - 10;
}

void ToolGlide::beforeUpdate(engine::World&) {
    // glide() only moves transforms; the list does not change under it.
    for (const auto& ref : tools_)
        if (ToolController* tool = ref.get()) tool->glide();
}

void ToolGlide::add(ToolController& tool) {
    const engine::ComponentRef<ToolController> ref(&tool);
    // A second entry would glide the tool twice a frame, covering 15.36 % of the distance instead
    // of 8 %.
    if (std::find(tools_.begin(), tools_.end(), ref) == tools_.end()) tools_.push_back(ref);
}

void ToolGlide::remove(ToolController& tool) {
    std::erase(tools_, engine::ComponentRef<ToolController>(&tool));
}

}  // namespace gameplay
