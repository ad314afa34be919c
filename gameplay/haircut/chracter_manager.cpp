/*
 * Runs a haircut as a chain of spraying, combing, cutting and drying that ends in the celebration.
 * Zone and collider calls drive each step, and timed invokes repeat the wetting and drying ticks
 * while the tool stays in a zone. The methods that close a step smile, show the marker, retire the
 * tool and pass drag, touch target, hint and the eyes' gaze to the next tool. The flags sprayed_
 * and dried_ keep spraying and drying from being finished twice, as tools may cross a zone again
 * afterwards.
 */
#include "gameplay/haircut/chracter_manager.h"

#include <string>

#include "core/sound_controller.h"
#include "engine/assets/asset_codecs.h"
#include "engine/base/console.h"
#include "engine/core/component_walk.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/pointer_event_relay.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"
#include "gameplay/animation/sprite_animation.h"
#include "gameplay/dye/dyeing_brush.h"
#include "gameplay/face/customer_smile.h"
#include "gameplay/face/eye_ball_testing.h"
#include "gameplay/tools/activity_steps.h"
#include "gameplay/tools/ui_drag_object.h"
#include "gameplay/tools/zone_pair.h"

namespace gameplay {

namespace {
// With a tick each 0.1 s, a full alpha range of 1 takes about 20 ticks, or roughly two seconds.
constexpr float kWettingStep = 0.05f;
constexpr float kWettingTick = 0.1f;
constexpr float kStepDelay = 1.0f;
constexpr float kDryingTick = 1.0f;
// ChageScissorAngel compares its argument with this value exactly, so an angle of 89.9 would count
// as closed.
constexpr float kScissorsOpen = 90.0f;
/// The dye targets' shared count after any drying step (the streaks of a dye level).
constexpr int kDyeTargetsAfterDrying = 5;

/// The looper plays `clip` of the sound controller's bank.
void playLoop(const engine::Component& owner, engine::ClipRef snipwell::SoundController::*clip, const char* name) {
    snipwell::SoundController* sound = snipwell::SoundController::instance.get();
    if (!sound) {
        owner.logError(std::string("no SoundController has started; the ") + name + " sound is not played");
        return;
    }
    sound->PlayLoop(sound->*clip);
}

void pauseLoop() {
    if (snipwell::SoundController* sound = snipwell::SoundController::instance.get()) sound->PauseLooper();
}

// Accepts null and childless objects. The mist of the bottle and the effect of the scissors are
// found by position, so each must stay the first child of its tool.
engine::GameObject* child0(engine::GameObject* o) {
    return o && !o->children().empty() ? o->children().front().get() : nullptr;
}
}  // namespace

// The strings are what scenes refer to, and the spraying ticks use "OnEnterLeft" and
// "OnEnterRight" as well. Keep their spelling, odd as it is, even when a C++ member is renamed.
void ChracterManager::bind(engine::TypeBuilder<ChracterManager>& t) {
    t.field("LeftSideDefault", &ChracterManager::LeftSideDefault);
    t.field("RightSideDefault", &ChracterManager::RightSideDefault);
    t.field("LeftSideWet", &ChracterManager::LeftSideWet);
    t.field("RightSideWet", &ChracterManager::RightSideWet);
    t.field("CombHairs", &ChracterManager::CombHairs);
    t.field("LastHairComb", &ChracterManager::LastHairComb);
    t.field("TotalhairCounter", &ChracterManager::TotalhairCounter);
    t.field("CombHint", &ChracterManager::CombHint);
    t.field("HairCuttParent", &ChracterManager::HairCuttParent);
    t.field("TimeToHairDrying", &ChracterManager::TimeToHairDrying);
    t.field("HairDryingParent", &ChracterManager::HairDryingParent);
    t.field("DefaltHairDrying", &ChracterManager::DefaltHairDrying);
    t.field("DefaltDryer", &ChracterManager::DefaltDryer);
    t.field("AfterDryerSprite", &ChracterManager::AfterDryerSprite);
    t.field("WaterSprayBottle", &ChracterManager::WaterSprayBottle);
    t.field("Comb", &ChracterManager::Comb);
    t.field("Scissor", &ChracterManager::Scissor);
    t.field("HairDryer", &ChracterManager::HairDryer);
    t.field("Lips", &ChracterManager::Lips);
    t.field("SmileSprite", &ChracterManager::SmileSprite);
    t.field("isDoneLeftSpray", &ChracterManager::isDoneLeftSpray);
    t.field("isDoneRightSpray", &ChracterManager::isDoneRightSpray);
    t.field("isEnertedLeft", &ChracterManager::isEnertedLeft);
    t.field("isEnertedRight", &ChracterManager::isEnertedRight);
    t.field("tempLeft", &ChracterManager::tempLeft);
    t.field("tempRight", &ChracterManager::tempRight);
    t.field("tempLeftWet", &ChracterManager::tempLeftWet);
    t.field("tempRightWet", &ChracterManager::tempRightWet);
    t.field("defaultSpray", &ChracterManager::defaultSpray);
    t.field("lastColliderInt", &ChracterManager::lastColliderInt);
    t.field("hairCount", &ChracterManager::hairCount);
    t.field("leftdry", &ChracterManager::leftdry);
    t.field("Rightdry", &ChracterManager::Rightdry);
    t.method("SetRightBool", &ChracterManager::SetRightBool);
    t.method("SetLeftBool", &ChracterManager::SetLeftBool);
    t.method("OnEnterRight", &ChracterManager::OnEnterRight);
    t.method("OnEnterLeft", &ChracterManager::OnEnterLeft);
    t.method("OnDoneSpray", &ChracterManager::OnDoneSpray);
    t.method("CollideHair", &ChracterManager::CollideHair);
    t.method("NewHair", &ChracterManager::NewHair);
    t.method("OnCombHairComplete", &ChracterManager::OnCombHairComplete);
    t.method("ChageScissorAngel", &ChracterManager::ChageScissorAngel);
    t.method("DoneCutting", &ChracterManager::DoneCutting);
    t.method("OnEnterSide", &ChracterManager::OnEnterSide);
    t.method("SetBoolDry", &ChracterManager::SetBoolDry);
    t.method("OnExit", &ChracterManager::OnExit);
    t.method("DryingWaiting", &ChracterManager::DryingWaiting);
    t.method("OnBlowDryerCOmplete", &ChracterManager::OnBlowDryerCOmplete);
    t.method("LevelComplete", &ChracterManager::LevelComplete);
    t.method("Simle", &ChracterManager::Simle);
    t.method("BackPlay", &ChracterManager::BackPlay);
}

void ChracterManager::start() {
    ActivitySteps(*this).showHint(kHintSpray);
    lookAt(WaterSprayBottle, "WaterSprayBottle");
    // wettingTick lets the dry hair fade once the previous wet alpha has reached 1. Clearing both
    // values here keeps an alpha stored in the scene from starting that fade too early.
    tempRightWet.a = 0.0f;
    tempLeftWet.a = 0.0f;
    // Remembered so that setSprayZone can put the bottle's resting picture back when the spray
    // leaves the zones.
    if (engine::GameObject* spray = ActivitySteps(*this).tool(WaterSprayBottle, "WaterSprayBottle"))
        if (auto* image = spray->getComponent<engine::Image>()) defaultSpray = image->sprite;
}

// ---- spraying ----

ChracterManager::Side ChracterManager::left() {
    // The initialisers are positional: the side's own entered and done flags, the other side's
    // done flag, its colours, pieces, field names and tick. The flags and colours are bound by
    // reference, so wettingTick changes this object's state; right() must mirror the same order.
    return {isEnertedLeft,   isDoneLeftSpray, isDoneRightSpray,  tempLeft,      tempLeftWet,
            LeftSideDefault, LeftSideWet,     "LeftSideDefault", "LeftSideWet", "OnEnterLeft"};
}

ChracterManager::Side ChracterManager::right() {
    return {isEnertedRight,   isDoneRightSpray, isDoneLeftSpray,    tempRight,      tempRightWet,
            RightSideDefault, RightSideWet,     "RightSideDefault", "RightSideWet", "OnEnterRight"};
}

void ChracterManager::SetRightBool(bool abc) {
    setSprayZone(isEnertedRight, abc);
}
void ChracterManager::SetLeftBool(bool abc) {
    setSprayZone(isEnertedLeft, abc);
}

void ChracterManager::setSprayZone(bool& flag, bool abc) {
    // The flag is one of the two tested below, so it has to be written first. Leaving the left
    // zone while still in the right one therefore keeps the mist and the sound on.
    flag = abc;
    engine::GameObject* spray = ActivitySteps(*this).tool(WaterSprayBottle, "WaterSprayBottle");
    engine::GameObject* mist = child0(spray);
    if (isEnertedLeft || isEnertedRight) {
        playLoop(*this, &snipwell::SoundController::waterSprayBottle, "waterSprayBottle");
        if (mist) mist->setActive(true);
        return;
    }
    pauseLoop();
    if (mist) mist->setActive(false);
    if (spray)
        if (auto* image = spray->getComponent<engine::Image>()) image->sprite = defaultSpray;
}

void ChracterManager::OnEnterRight() {
    wettingTick(right());
}
void ChracterManager::OnEnterLeft() {
    wettingTick(left());
}

// One step of wetting for one side. The zone flag must be set through SetLeftBool or SetRightBool
// before the first tick, or the call returns without scheduling another. Leaving the zone stops
// the chain in the same way, while the alphas stay where they are and the next entry continues
// from them.
void ChracterManager::wettingTick(const Side& side) {
    if (!side.entered) return;
    // Entering a zone again may find a tick still pending; cancelling it keeps one chain per side
    // instead of two that would wet at double speed.
    cancelInvoke(side.tick);
    // The dry pieces have faded out, so this side is done and schedules nothing more. Whichever
    // side gets here second finds otherDone set and closes the step.
    if (side.dry.a < 0.0f) {
        side.done = true;
        if (side.otherDone) finishSpraying();
        return;
    }
    if (side.dryPieces.empty() || !side.dryPieces[0].get())
        return error(std::string(side.dryField) + " has no entry 0 to read the colour from");
    // The loop below indexes both lists with the dry list's length, so a shorter wet list has to
    // be refused here.
    if (side.wetPieces.size() < side.dryPieces.size() || !side.wetPieces[0].get())
        return error(std::string(side.wetField) + " has fewer pieces than " + side.dryField);
    // Taken before side.wet is overwritten, so the test sees the previous tick's alpha. The wet
    // hair is therefore fully opaque before the dry hair under it starts to fade: a wet alpha of
    // 0.5 gives 0.55 and leaves the dry alpha alone.
    const float wetBefore = side.wet.a;
    side.dry = side.dryPieces[0].get()->color;
    if (wetBefore >= 1.0f) side.dry.a -= kWettingStep;
    side.wet = side.wetPieces[0].get()->color;
    side.wet.a += kWettingStep;
    // Colours are read from piece 0 and written to every piece that is set, which keeps the whole
    // side at one shade.
    for (size_t i = 0; i < side.dryPieces.size(); ++i) {
        if (engine::Image* dry = side.dryPieces[i].get()) dry->color = side.dry;
        if (engine::Image* wet = side.wetPieces[i].get()) wet->color = side.wet;
    }
    if (side.entered) invoke(side.tick, kWettingTick);
}

void ChracterManager::finishSpraying() {
    // The spray may pass a zone again on its way home; the step is over by then.
    if (sprayed_) return;
    sprayed_ = true;
    world().console().info("Complete");
    ActivitySteps(*this).removeDrag(WaterSprayBottle, "WaterSprayBottle");
    invoke(&ChracterManager::OnDoneSpray, kStepDelay);
    // An empty list is passed on as an empty reference, so parentOf logs it instead of entry 0
    // being read from nothing. Hiding the parent hides all the pieces below it together.
    if (engine::GameObject* dryHair = parentOf(
            LeftSideDefault.empty() ? engine::ComponentRef<engine::Image>{} : LeftSideDefault[0], "LeftSideDefault"))
        dryHair->setActive(false);
}

void ChracterManager::OnDoneSpray() {
    const ActivitySteps steps(*this);
    steps.pauseLooper();
    steps.showActivityComplete();
    Simle();
    steps.addDrag(Comb, "Comb");
    if (engine::GameObject* hint = CombHint.get())
        hint->setActive(true);
    else
        error("CombHint is not set");
    steps.setTouchTarget(Comb, "Comb", true);
    steps.setTouchTarget(WaterSprayBottle, "WaterSprayBottle", false);
    lookAt(Comb, "Comb");
    steps.showHint(kHintComb);
    // setSprayZone does not look at sprayed_, so a zone crossed during the delay before this call
    // may have switched the mist on again. The looper is paused above for the same reason.
    if (engine::GameObject* mist = child0(WaterSprayBottle.get())) mist->setActive(false);
}

// ---- combing ----

void ChracterManager::CollideHair(int Colliderint) {
    // The three colliders of a strand count only in the order 1, 2, 3. After 1, another 1 or an
    // early 3 is ignored, so the comb cannot skip a part of the strand.
    if (Colliderint != lastColliderInt + 1) return;
    engine::GameObject* strand = LastHairComb.get();
    engine::Image* picture = strand ? strand->getComponent<engine::Image>() : nullptr;
    if (!picture) error("LastHairComb has no Image to fill");
    if (Colliderint == 1) {
        if (picture) picture->setFillAmount(0.3f);
    } else if (Colliderint == 2) {
        if (picture) picture->setFillAmount(0.5f);
    } else if (Colliderint == 3) {
        if (picture) picture->setFillAmount(1.0f);
        // One counter runs down to the end of the step while the other runs up as an index into
        // CombHairs. With three strands and hairCount starting at 0, the first finished strand
        // shows entry 1, the second shows entry 2 and the third ends the combing.
        --TotalhairCounter;
        ++hairCount;
        if (TotalhairCounter == 0) {
            OnCombHairComplete();
        } else if (hairCount >= 0 && hairCount < static_cast<int>(CombHairs.size()) &&
                   CombHairs[static_cast<size_t>(hairCount)].get()) {
            CombHairs[static_cast<size_t>(hairCount)].get()->gameObject().setActive(true);
        } else {
            error("CombHairs has no strand " + std::to_string(hairCount) + " to show next");
        }
    } else {
        // Reached with 4 after a finished strand; returning here leaves lastColliderInt at 3, so
        // the strand takes no more strokes until NewHair resets it.
        return;
    }
    lastColliderInt = Colliderint;
}

// Makes `last` the strand that CollideHair fills and starts its collider order again at 1.
void ChracterManager::NewHair(engine::GameObject* last) {
    LastHairComb = engine::ObjectRef(last);
    lastColliderInt = 0;
}

void ChracterManager::OnCombHairComplete() {
    const ActivitySteps steps(*this);
    Simle();
    steps.showActivityComplete();
    if (engine::GameObject* wetHair =
            parentOf(LeftSideWet.empty() ? engine::ComponentRef<engine::Image>{} : LeftSideWet[0], "LeftSideWet"))
        wetHair->setActive(false);
    steps.removeDrag(Comb, "Comb");
    steps.addDrag(Scissor, "Scissor");
    lookAt(Scissor, "Scissor");
    steps.showHint(kHintScissors);
    if (engine::GameObject* locks = HairCuttParent.get())
        locks->setActive(true);
    else
        error("HairCuttParent is not set");
    steps.setTouchTarget(Scissor, "Scissor", true);
    steps.setTouchTarget(Comb, "Comb", false);
    // CollideHair has already raised hairCount past the strand just combed, so that strand is one
    // below it. Its parent is hidden, which takes the whole group of strands away.
    const int last = hairCount - 1;
    if (last >= 0 && last < static_cast<int>(CombHairs.size())) {
        if (engine::GameObject* strands = parentOf(CombHairs[static_cast<size_t>(last)], "CombHairs"))
            strands->setActive(false);
    } else {
        error("CombHairs has no strand " + std::to_string(last) + " whose group to hide");
    }
}

// ---- cutting ----

void ChracterManager::ChageScissorAngel(float z) {
    if (engine::GameObject* scissors = ActivitySteps(*this).tool(Scissor, "Scissor"))
        scissors->transform().setLocalEulerAngles(engine::Vec3{0.0f, 0.0f, z});
    // Opening to 90 starts the cutting sound and any other angle pauses it, so the loop follows
    // the blades.
    if (z == kScissorsOpen)
        playLoop(*this, &snipwell::SoundController::Scissor, "Scissor");
    else
        pauseLoop();
}

void ChracterManager::DoneCutting() {
    const ActivitySteps steps(*this);
    Simle();
    steps.showActivityComplete();
    world().console().info("CompleteCutting");
    if (engine::GameObject* scissors = steps.tool(Scissor, "Scissor")) {
        // The scissors are retired piece by piece here instead of through removeDrag: input
        // components are destroyed, effect and animation stopped, and the turn is set back to 0
        // whatever angle the last cut left.
        if (auto* drag = scissors->getComponent<UIDragObject>()) drag->destroy();
        if (auto* relay = scissors->getComponent<engine::PointerEventRelay>()) relay->destroy();
        if (engine::GameObject* effect = child0(scissors)) effect->setActive(false);
        if (auto* animation = scissors->getComponent<SpriteAnimation>()) animation->setEnabled(false);
        scissors->transform().setLocalEulerAngles(engine::Vec3{0.0f, 0.0f, 0.0f});
    }
    lookAt(HairDryer, "HairDryer");
    steps.showHint(kHintDryer);
    if (engine::GameObject* drying = HairDryingParent.get())
        drying->setActive(true);
    else
        error("HairDryingParent is not set");
    if (engine::GameObject* locks = HairCuttParent.get()) locks->setActive(false);
    steps.addDrag(HairDryer, "HairDryer");
    steps.pauseLooper();
    steps.setTouchTarget(HairDryer, "HairDryer", true);
    steps.setTouchTarget(Scissor, "Scissor", false);
}

// ---- drying ----

void ChracterManager::setDryingAnimations(engine::GameObject& object, const char* field, int playing) {
    // Finding a component at index 1 proves that index 0 exists too, which is why the first one is
    // used below without a check. At most one of the two ends up enabled.
    SpriteAnimation* second = engine::componentAt<SpriteAnimation>(object, 1);
    if (!second)
        return error(std::string(field) + " '" + object.path() + "' needs two SpriteAnimations, has " +
                     std::to_string(engine::countComponents<SpriteAnimation>(object)));
    engine::componentAt<SpriteAnimation>(object, 0)->setEnabled(playing == 0);
    second->setEnabled(playing == 1);
}

void ChracterManager::OnEnterSide(int side) {
    // Once dry, the dryer gliding home over a zone changes nothing.
    if (dried_) return;
    // Entering the second zone while in the first schedules another call; DryingWaiting cancels
    // what is pending before it goes on, so the ticks do not multiply.
    invoke(&ChracterManager::DryingWaiting, kDryingTick);
    playLoop(*this, &snipwell::SoundController::HairDryer, "HairDryer");
    if (engine::GameObject* hair = HairDryingParent.get()) setDryingAnimations(*hair, "HairDryingParent", side);
    if (engine::GameObject* dryer = ActivitySteps(*this).tool(HairDryer, "HairDryer"))
        setDryingAnimations(*dryer, "HairDryer", side);
    if (side == 1) leftdry = true;
    if (side == 0) Rightdry = true;
}

void ChracterManager::SetBoolDry(int side) {
    if (dried_) return;
    if (leaveZone(side, leftdry, Rightdry)) OnExit();
}

// Puts hair and dryer back to their resting look and stops the ticks. TimeToHairDrying is left
// alone, so the next entry resumes the count, though the tick that was interrupted starts over
// with a full second.
void ChracterManager::OnExit() {
    cancelInvoke(&ChracterManager::DryingWaiting);
    pauseLoop();
    if (engine::GameObject* hair = HairDryingParent.get()) {
        engine::forEachComponent<SpriteAnimation>(*hair, [](SpriteAnimation& a) { a.setEnabled(false); });
        if (auto* image = hair->getComponent<engine::Image>()) image->sprite = DefaltHairDrying;
    }
    if (engine::GameObject* dryer = HairDryer.get()) {
        engine::forEachComponent<SpriteAnimation>(*dryer, [](SpriteAnimation& a) { a.setEnabled(false); });
        if (auto* image = dryer->getComponent<engine::Image>()) image->sprite = DefaltDryer;
    }
}

void ChracterManager::DryingWaiting() {
    cancelInvoke(&ChracterManager::DryingWaiting);
    --TimeToHairDrying;
    // The test is below zero, so a value of 4 takes five ticks: 3, 2, 1, 0 and then -1, which ends
    // the drying.
    if (TimeToHairDrying < 0)
        OnBlowDryerCOmplete();
    else if (leftdry || Rightdry)
        invoke(&ChracterManager::DryingWaiting, kDryingTick);
}

void ChracterManager::OnBlowDryerCOmplete() {
    if (dried_) return;
    const ActivitySteps steps(*this);
    Simle();
    steps.showActivityComplete();
    steps.pauseLooper();
    steps.removeDrag(HairDryer, "HairDryer");
    if (engine::GameObject* dryer = HairDryer.get())
        if (auto* box = dryer->getComponent<engine::BoxCollider2D>()) box->setEnabled(false);
    // Has to come before AfterDryerSprite is assigned, because OnExit writes DefaltHairDrying into
    // the same image. From the next line on, dried_ makes SetBoolDry return early, so a late zone
    // exit cannot bring the old picture back.
    OnExit();
    dried_ = true;
    if (engine::GameObject* hair = HairDryingParent.get()) {
        for (const auto& child : hair->children()) child->setActive(false);
        if (auto* image = hair->getComponent<engine::Image>()) image->sprite = AfterDryerSprite;
    }
    // The count is shared by the whole process and outlives this object; GirlDyingManager replaces
    // it with its own number when it starts.
    DyeingBrush::TotalHairs = kDyeTargetsAfterDrying;
    invoke(&ChracterManager::LevelComplete, kStepDelay);
}

void ChracterManager::LevelComplete() {
    ActivitySteps(*this).showCelebration();
}

// ---- the smile ----

void ChracterManager::Simle() {
    if (!smile(*this, Lips.get(), SmileSprite)) error("Lips is not set");
}

void ChracterManager::BackPlay() {
    if (!smileBack(Lips.get())) error("Lips is not set");
}

// ---- helpers ----

void ChracterManager::lookAt(const engine::ObjectRef& tool, const char* field) {
    // Assigning the shared target turns every eye at once. When the tool is missing the eyes keep
    // their former target.
    if (engine::GameObject* o = ActivitySteps(*this).tool(tool, field)) EyeBallTesting::target = o;
}

// Returns null after logging, both for an unset image and for one at the top of the hierarchy, so
// callers test the result before hiding anything.
engine::GameObject* ChracterManager::parentOf(const engine::ComponentRef<engine::Image>& image, const char* field) {
    engine::Image* i = image.get();
    engine::GameObject* parent = i ? i->gameObject().parent() : nullptr;
    if (!parent) error(std::string(field) + " entry 0 is not set or has no parent");
    return parent;
}

void ChracterManager::error(const std::string& text) const {
    // ActivitySteps wants a non-const owner, while errors must also be reportable from const
    // methods; the cast bridges the two.
    ActivitySteps(const_cast<ChracterManager&>(*this)).error(text);
}

}  // namespace gameplay
