#pragma once
// The tip of the shaving-foam tool: every "ShavingForm" patch it touches shows its foam (its
// picture is enabled) and is re-tagged "GraySkin", so it counts once. When TotalBubbles is used up
// (at once when it was left at 0) the tip retires its tool and sends MessageToSend to the activity
// controller.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "gameplay/tools/tool_tip.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gameplay {

class ShavingForm : public engine::Component, public ToolTip {
public:
    /// Scene fields: TotalBubbles, MessageToSend.
    static void bind(engine::TypeBuilder<ShavingForm>& t);

    /// Foam patches still to cover.
    int TotalBubbles = 0;
    /// Name of the controller method called when the count is used up.
    std::string MessageToSend;

    /// "ShavingForm".
    std::vector<std::string> targetTags() const override;
    /// The targetTags() objects, swept once each.
    void targets(const engine::World& world, std::vector<TipTarget>& out) const override;

    void onTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace gameplay
