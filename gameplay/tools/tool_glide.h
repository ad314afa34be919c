#pragma once
// Runs the per-frame glide of every enabled ToolController on an active object, before pointer
// input in the frame. The order matters: the glide moves a held tool towards home and the drag
// report that follows puts it back under the pointer, so what is drawn and what the triggers see
// is the pointer's position, never a position 8 % of the way home.

#include <cstddef>
#include <vector>

#include "engine/core/object_ref.h"
#include "engine/core/world_system.h"

namespace engine {
class World;
}

namespace gameplay {

class ToolController;

class ToolGlide final : public engine::WorldSystem {
public:
    explicit ToolGlide(engine::World& /*world*/) {}

    /// Just before PointerInput.
    int order() const override;
    void beforeUpdate(engine::World& world) override;

    void add(ToolController& tool);
    void remove(ToolController& tool);
    size_t count() const { return tools_.size(); }

private:
    std::vector<engine::ComponentRef<ToolController>> tools_;
};

}  // namespace gameplay
