#pragma once
// The tip of the electric shaving machine and, with isRazor, of the razor. The machine turns every
// "BeardHair" it touches into stubble (picture AfterCollision, re-tagged "RazerHair"); the razor
// wipes that stubble away (picture hidden, re-tagged "Comb") and wipes foam ("GraySkin") off
// without counting it. Every counted hair gets a copy of HairTemplate as its child. Because a hair
// is re-tagged on its first touch, none is counted twice. The effect's bits are pooled: a bit whose
// fall is done shows again for a later cut (see CutHairPool). When TotalHairs is used up the tip
// retires its tool and sends MessageToSendUp to the activity controller; the machine first stops
// its frame animation and hides ImageToOff.

#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/scene/prefab.h"
#include "gameplay/tools/tool_tip.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gameplay {

class ShavingMachineRazer : public engine::Component, public ToolTip {
public:
    /// Scene fields: AfterCollision, TotalHairs, MessageToSendUp, HairTemplate, ImageToOff, isRazor.
    static void bind(engine::TypeBuilder<ShavingMachineRazer>& t);

    /// Stubble picture given to a hair the machine has cut.
    engine::SpriteRef AfterCollision;
    /// Hairs still to be cut.
    int TotalHairs = 344;
    /// Name of the controller method called when the count is used up.
    std::string MessageToSendUp;
    /// Cut-hair effect created on every counted hair.
    engine::Prefab HairTemplate;
    /// Hidden when the machine finishes.
    engine::ObjectRef ImageToOff;
    /// false: the shaving machine; true: the razor.
    bool isRazor = false;

    /// "BeardHair" for the machine, "RazerHair" for the razor (foam is wiped but not counted).
    std::vector<std::string> targetTags() const override;
    /// The targetTags() objects, swept once each.
    void targets(const engine::World& world, std::vector<TipTarget>& out) const override;

    void onTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void start() override;

private:
    void cut(engine::GameObject& hair);
    void finish();
};

}  // namespace gameplay
