#pragma once
// The tip of the plucker and, with isAfterShave, of the after-shave tool. The plucker pulls out
// every "Plucker" hair it touches: the hair gets a rigid body (it falls) and loses its collider, and
// the plucker shows itself closed (Pluck2) until the open picture (Pluck1) comes back 0.5 seconds
// later; each pluck schedules its own return. The after-shave hides every "AfterShave" patch it
// touches. Either way the object is re-tagged "GraySkin", so it counts once; when PluckingHairs is
// used up the tip retires its tool and sends MessageTosend to the activity controller.

#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "gameplay/tools/tool_tip.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gameplay {

class Plucker : public engine::Component, public ToolTip {
public:
    /// Scene fields: PluckingHairs, MessageTosend, isAfterShave, Pluck2, Pluck1.
    /// Method by name: OpenPlucker.
    static void bind(engine::TypeBuilder<Plucker>& t);

    /// Seconds the plucker stays closed after each pluck.
    static constexpr float kClosedSeconds = 0.5f;

    /// Hairs (or after-shave patches) still to be done.
    int PluckingHairs = 6;
    /// Name of the controller method called when the count is used up.
    std::string MessageTosend;
    /// false: the plucker; true: the after-shave tool.
    bool isAfterShave = false;
    /// Closed plucker picture.
    engine::SpriteRef Pluck2;
    /// Open plucker picture.
    engine::SpriteRef Pluck1;

    /// "Plucker" for the plucker, "AfterShave" for the after-shave tool.
    std::vector<std::string> targetTags() const override;
    /// The targetTags() objects, swept once each.
    void targets(const engine::World& world, std::vector<TipTarget>& out) const override;

    /// Shows the open plucker on the tool (the after-shave tool keeps its picture). Runs on the
    /// first frame and again after every pluck.
    void OpenPlucker();

    void onTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void awake() override;
    void start() override;

private:
    void showOnTool(const engine::SpriteRef& sprite);
};

}  // namespace gameplay
