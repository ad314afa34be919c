/*
 * Ties gameplay component classes to the string names the type registry knows them by. The list
 * holds names alone: what a type exposes is described in its own static bind, as in
 * IdleSway::bind, so a new field needs no change here while a new component needs both an include
 * and a line in the function below.
 */
#include "gameplay/register_gameplay_types.h"

#include "engine/reflect/type_registry.h"
#include "gameplay/animation/sprite_animation.h"
#include "gameplay/dye/dye_char_manager.h"
#include "gameplay/dye/dye_colour_pick.h"
#include "gameplay/dye/dyeing_brush.h"
#include "gameplay/dye/girl_dying_manager.h"
#include "gameplay/face/eye_ball_testing.h"
#include "gameplay/haircut/chracter_manager.h"
#include "gameplay/haircut/hair_cutting.h"
#include "gameplay/hints/hint_cutting_manager.h"
#include "gameplay/presentation/assign_multiple_scale_on_start.h"
#include "gameplay/presentation/camera_zoom.h"
#include "gameplay/presentation/custom_sprite.h"
#include "gameplay/presentation/idle_sway.h"
#include "gameplay/presentation/real_time.h"
#include "gameplay/presentation/sprite_button.h"
#include "gameplay/shave/cut_hair_fall.h"
#include "gameplay/shave/cut_hair_pool.h"
#include "gameplay/shave/plucker.h"
#include "gameplay/shave/shaving_form.h"
#include "gameplay/shave/shaving_machine_razer.h"
#include "gameplay/shave/shaving_manager.h"
#include "gameplay/shave/tool_loop_sound.h"
#include "gameplay/tools/tip_targets.h"
#include "gameplay/tools/tool_controller.h"
#include "gameplay/tools/trigger_events.h"
#include "gameplay/tools/ui_drag_object.h"

namespace gameplay {

// The name is a separate string, not derived from the class, so renaming a class in C++ leaves its
// registered name as it was until the string is changed too.
void registerGameplayTypes(engine::TypeRegistry& registry) {
    registry.add<UIDragObject>("UIDragObject");
    registry.add<ToolController>("ToolController");
    registry.add<TriggerEvents>("TriggerEvents");
    registry.add<TipTargets>("TipTargets");
    registry.add<HintCuttingManager>("HintCuttingManager");
    registry.add<EyeBallTesting>("EyeBallTesting");
    registry.add<SpriteAnimation>("SpriteAnimation");
    registry.add<SpriteButton>("SpriteButton");
    registry.add<AssignMultipleScaleOnStart>("AssignMultipleScaleOnStart");
    registry.add<CameraZoom>("CameraZoom");
    registry.add<CustomSprite>("CustomSprite");
    registry.add<IdleSway>("IdleSway");
    // Has no scene fields but still needs a name, so that a scene can hold one: the static clock
    // reads 0 until an instance has run.
    registry.add<RealTime>("RealTime");
    registry.add<ShavingManager>("ShavingManager");
    registry.add<ShavingMachineRazer>("ShavingMachineRazer");
    registry.add<ShavingForm>("ShavingForm");
    // Plucker's bind names ToolTip as its base; ToolTip itself has no entry in this list.
    registry.add<Plucker>("Plucker");
    registry.add<ToolLoopSound>("ToolLoopSound");
    registry.add<CutHairFall>("CutHairFall");
    // CutHairPool::showFor also adds this component from code; the entry here serves pools placed
    // in a scene with Template and Prepare set.
    registry.add<CutHairPool>("CutHairPool");
    registry.add<ChracterManager>("ChracterManager");
    registry.add<HairCutting>("HairCutting");
    registry.add<DyeCharManager>("DyeCharManager");
    registry.add<DyeingBrush>("DyeingBrush");
    registry.add<GirlDyingManager>("GirlDyingManager");
    registry.add<DyeColourPick>("DyeColourPick");
}

}  // namespace gameplay
