/*
 * Leads a hair level through its steps: dyeing, lathering and rinsing, blow-drying and, unless
 * isBoy is set, streaks and a second dryer. The methods that finish a step put its tool away,
 * bring in the next and turn the customer's eyes to it. Lathering, rinsing and drying are ticks
 * that queue the next tick themselves while a zone flag is set. Progress outlives a visit to a
 * zone: the shower's is in the bubbles' alpha, the dryer's in TimeToHairDrying. GameState switches
 * the shower from lathering to rinsing, and dried_ closes the dryer's handlers once drying is
 * over.
 */
#include "gameplay/dye/dye_char_manager.h"

#include <vector>

#include "core/sound_controller.h"
#include "engine/assets/asset_codecs.h"
#include "engine/base/console.h"
#include "engine/core/component_walk.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/reflect/type_builder.h"
#include "engine/tween/tween_position.h"
#include "engine/ui/image.h"
#include "gameplay/animation/sprite_animation.h"
#include "gameplay/dye/dyeing_brush.h"
#include "gameplay/face/customer_smile.h"
#include "gameplay/face/eye_ball_testing.h"
#include "gameplay/tools/zone_pair.h"

namespace gameplay {

// These strings are the names by which fields and methods are found from outside, so their
// spelling has to stay even if a member is renamed. OnEnterSideShower() also passes two of the
// method names to invoke() as text.
void DyeCharManager::bind(engine::TypeBuilder<DyeCharManager>& t) {
    t.field("Brush", &DyeCharManager::Brush);
    t.field("DefaultHairStyle", &DyeCharManager::DefaultHairStyle);
    t.field("DyeHairParent", &DyeCharManager::DyeHairParent);
    t.field("WetHairParent", &DyeCharManager::WetHairParent);
    t.field("DyeShower", &DyeCharManager::DyeShower);
    t.field("BubbleParent", &DyeCharManager::BubbleParent);
    t.field("LeftShowerCollider", &DyeCharManager::LeftShowerCollider);
    t.field("RightShowerCollider", &DyeCharManager::RightShowerCollider);
    t.field("SterakCap", &DyeCharManager::SterakCap);
    t.field("AfterSterakFinal", &DyeCharManager::AfterSterakFinal);
    t.field("SterakBefore", &DyeCharManager::SterakBefore);
    t.field("DryerTwo", &DyeCharManager::DryerTwo);
    t.field("TimeToHairDrying", &DyeCharManager::TimeToHairDrying);
    t.field("HairDryingParent", &DyeCharManager::HairDryingParent);
    t.field("HairDryer", &DyeCharManager::HairDryer);
    t.field("DefaltHairDrying", &DyeCharManager::DefaltHairDrying);
    t.field("DefaltDryer", &DyeCharManager::DefaltDryer);
    t.field("AfterDryerImage", &DyeCharManager::AfterDryerImage);
    t.field("isBoy", &DyeCharManager::isBoy);
    t.field("Lips", &DyeCharManager::Lips);
    t.field("SmileSprite", &DyeCharManager::SmileSprite);
    t.field("leftShower", &DyeCharManager::leftShower);
    t.field("RightShower", &DyeCharManager::RightShower);
    t.field("tempBuble", &DyeCharManager::tempBuble);
    t.field("GameState", &DyeCharManager::GameState);
    t.field("leftdry", &DyeCharManager::leftdry);
    t.field("Rightdry", &DyeCharManager::Rightdry);
    t.method("OnDyeComplete", &DyeCharManager::OnDyeComplete);
    t.method("OnEnterSideShower", &DyeCharManager::OnEnterSideShower);
    t.method("SetBoolDry", &DyeCharManager::SetBoolDry);
    t.method("OnExit", &DyeCharManager::OnExit);
    t.method("LetTheGameBegin", &DyeCharManager::LetTheGameBegin);
    t.method("LetTheGameEnd", &DyeCharManager::LetTheGameEnd);
    t.method("CompleteShower", &DyeCharManager::CompleteShower);
    t.method("OnEnterSide", &DyeCharManager::OnEnterSide);
    t.method("SetBoolDryer", &DyeCharManager::SetBoolDryer);
    t.method("OnExitDryer", &DyeCharManager::OnExitDryer);
    t.method("DryingWaiting", &DyeCharManager::DryingWaiting);
    t.method("OnBlowDryerCOmplete", &DyeCharManager::OnBlowDryerCOmplete);
    t.method("SterkSet", &DyeCharManager::SterkSet);
    t.method("OnDyeCompleteSterak", &DyeCharManager::OnDyeCompleteSterak);
    t.method("DryerReached", &DyeCharManager::DryerReached);
    t.method("HairDryerTwoComplete", &DyeCharManager::HairDryerTwoComplete);
    t.method("LevelComplete", &DyeCharManager::LevelComplete);
    t.method("Simle", &DyeCharManager::Simle);
    t.method("BackPlay", &DyeCharManager::BackPlay);
}

void DyeCharManager::start() {
    steps_.moveHint(kHintBrush);
    lookAt(object(Brush, "Brush"));
}

// ---- dyeing ----

void DyeCharManager::OnDyeComplete() {
    Simle();
    steps_.showActivityComplete();
    setActive(DefaultHairStyle, "DefaultHairStyle", false);
    steps_.retireTool(Brush, "Brush");
    steps_.enableTool(DyeShower, "DyeShower");
    // Only the picture is switched on here; the object itself is deactivated later, when the
    // lather is full.
    if (engine::Image* dyed = imageOf(DyeHairParent, "DyeHairParent")) dyed->setEnabled(true);
    setActive(BubbleParent, "BubbleParent", true);
    lookAt(object(DyeShower, "DyeShower"));
    setActive(LeftShowerCollider, "LeftShowerCollider", true);
    setActive(RightShowerCollider, "RightShowerCollider", true);
    steps_.moveHint(kHintShower);
}

// ---- showering ----

void DyeCharManager::OnEnterSideShower(int side) {
    playLoop(true);
    if (side == 1) {
        setShowerTurn(180.0f);
    } else if (side == 0) {
        setShowerTurn(0.0f);
        RightShower = true;
    }
    // Set for either side. The rinse goes on only while this flag is set, so entering on side 0
    // needs it as well.
    leftShower = true;
    // Resumes the phase the shower had reached: lathering until GameState is set, rinsing from
    // then on.
    invoke(GameState ? "LetTheGameEnd" : "LetTheGameBegin", kShowerTick);
}

void DyeCharManager::SetBoolDry(int side) {
    if (leaveZone(side, leftShower, RightShower)) OnExit();
}

void DyeCharManager::OnExit() {
    // Stopping the lather loses no progress: the next entry reads the alpha back from the first
    // bubble.
    cancelInvoke(&DyeCharManager::LetTheGameBegin);
    steps_.pauseLooper();
    setShowerTurn(0.0f);
    if (engine::GameObject* shower = object(DyeShower, "DyeShower"))
        if (engine::GameObject* water = shower->child(0)) water->setActive(false);
}

void DyeCharManager::LetTheGameBegin() {
    // Entering a second zone can queue a tick beside the one already waiting. Dropping it here
    // keeps a single chain, so the lather does not grow at twice the pace.
    cancelInvoke(&DyeCharManager::LetTheGameBegin);
    if (!firstBubbleColour(tempBuble)) return;
    tempBuble.a += kBubbleStep;
    setBubbles(tempBuble);
    if (tempBuble.a >= kLatherFull) GameState = true;
    // This tick's step has already been applied; outside both zones no further one is queued.
    if (!leftShower && !RightShower) return;
    if (GameState) {
        world().console().info("LetTheGameExit");
        engine::Image* lather = imageOf(BubbleParent, "BubbleParent");
        engine::Image* wet = imageOf(WetHairParent, "WetHairParent");
        // BubbleParent's own picture becomes the wet hair before the dyed hair is hidden.
        // setBubbles() colours only the children, so this picture does not fade with the bubbles
        // during the rinse.
        if (lather && wet) {
            lather->sprite = wet->sprite;
            lather->setEnabled(true);
        }
        setActive(DyeHairParent, "DyeHairParent", false);
        invoke(&DyeCharManager::LetTheGameEnd, kShowerTick);
    } else {
        invoke(&DyeCharManager::LetTheGameBegin, kShowerTick);
    }
}

// One rinse tick: takes a step off the first bubble's alpha and gives the result to all the
// bubbles, until none is left to see.
void DyeCharManager::LetTheGameEnd() {
    cancelInvoke(&DyeCharManager::LetTheGameEnd);
    engine::Color c;
    if (!firstBubbleColour(c)) return;
    c.a -= kBubbleStep;
    // Repeated float subtraction need not land on zero. Snapping small or negative values gives
    // the exact 0 that the comparison below relies on.
    if (c.a <= kRinseSnap) c.a = 0.0f;
    tempBuble = c;
    setBubbles(c);
    // Completion is tested before the zone flag, so the last tick finishes the shower even if the
    // tool has just left.
    if (c.a == 0.0f)
        CompleteShower();
    else if (leftShower)
        invoke(&DyeCharManager::LetTheGameEnd, kShowerTick);
}

void DyeCharManager::CompleteShower() {
    steps_.showActivityComplete();
    steps_.removeDrag(DyeShower, "DyeShower");
    setActive(LeftShowerCollider, "LeftShowerCollider", false);
    setActive(RightShowerCollider, "RightShowerCollider", false);
    if (engine::GameObject* shower = object(DyeShower, "DyeShower"))
        if (engine::GameObject* water = shower->child(0)) water->setActive(false);
    steps_.pauseLooper();
    // Touch passes from the shower to the dryer together with the hint, the drag and the
    // customer's gaze.
    steps_.setTouchTarget(DyeShower, "DyeShower", false);
    steps_.setTouchTarget(HairDryer, "HairDryer", true);
    setActive(WetHairParent, "WetHairParent", false);
    Simle();
    lookAt(object(HairDryer, "HairDryer"));
    setActive(BubbleParent, "BubbleParent", false);
    steps_.addDrag(HairDryer, "HairDryer");
    steps_.moveHint(kHintDryer);
    setActive(HairDryingParent, "HairDryingParent", true);
}

// ---- drying ----

void DyeCharManager::OnEnterSide(int side) {
    // The dried dryer still passes the zones on its way home: that must not dry (or finish) again.
    if (dried_) return;
    playLoop(false);
    // `side` doubles as the number of the animation to play, on the hair and on the dryer alike: 0
    // is the first SpriteAnimation, 1 the second.
    setAnimations(HairDryingParent, "HairDryingParent", side);
    setAnimations(HairDryer, "HairDryer", side);
    if (side == 1)
        leftdry = true;
    else if (side == 0)
        Rightdry = true;
    // When the tool goes from one zone straight into the other, the extra tick is cancelled by the
    // first to fire, so drying keeps its pace.
    invoke(&DyeCharManager::DryingWaiting, kDryingTick);
}

void DyeCharManager::SetBoolDryer(int side) {
    // Leaving after the drying would put the wet picture back over the dried one.
    if (dried_) return;
    if (leaveZone(side, leftdry, Rightdry)) OnExitDryer();
}

void DyeCharManager::OnExitDryer() {
    steps_.pauseLooper();
    cancelInvoke(&DyeCharManager::DryingWaiting);
    // No animation has the number -1, so this turns all of them off. The resting sprites are set
    // afterwards, when no running animation can replace them.
    setAnimations(HairDryingParent, "HairDryingParent", -1);
    if (engine::Image* hair = imageOf(HairDryingParent, "HairDryingParent")) hair->sprite = DefaltHairDrying;
    setAnimations(HairDryer, "HairDryer", -1);
    if (engine::Image* dryer = imageOf(HairDryer, "HairDryer")) dryer->sprite = DefaltDryer;
}

void DyeCharManager::DryingWaiting() {
    cancelInvoke(&DyeCharManager::DryingWaiting);
    // Counts down the field itself, so time spent in earlier visits stays counted. The test is for
    // below zero: a value of 3 goes 2, 1, 0, -1 and finishes on the fourth tick.
    --TimeToHairDrying;
    if (TimeToHairDrying < 0)
        OnBlowDryerCOmplete();
    else if (leftdry || Rightdry)
        invoke(&DyeCharManager::DryingWaiting, kDryingTick);
}

void DyeCharManager::OnBlowDryerCOmplete() {
    if (dried_) return;
    // The dryer's tip may still be in a zone: stop its animations and loop now, as leaving would.
    OnExitDryer();
    // From here on, zone events for this dryer return at once.
    dried_ = true;
    Simle();
    steps_.showActivityComplete();
    steps_.removeDrag(HairDryer, "HairDryer");
    if (engine::GameObject* dryer = object(HairDryer, "HairDryer")) {
        // Like every finished tool: it can no longer be dragged.
        if (auto* box = dryer->getComponent<engine::BoxCollider2D>()) box->setEnabled(false);
    }
    // Has to follow OnExitDryer(), which puts DefaltHairDrying into this same Image; in the other
    // order the dried picture would be lost.
    if (engine::Image* hair = imageOf(HairDryingParent, "HairDryingParent")) hair->sprite = AfterDryerImage;
    steps_.addDrag(Brush, "Brush");
    // The count is static on DyeingBrush, so it is set here for the streaks before the brush
    // becomes a touch target again.
    DyeingBrush::TotalHairs = kStreaks;
    steps_.pauseLooper();
    // The dryer was the last hinted tool: its card would be stale from here on.
    steps_.hideHints();
    // With isBoy set the level ends here, without the cap, the streaks or the second dryer.
    if (isBoy) {
        invoke(&DyeCharManager::LevelComplete, kCelebrationDelay);
        return;
    }
    setActive(SterakCap, "SterakCap", true);
    if (engine::GameObject* cap = object(SterakCap, "SterakCap")) lookAt(cap->child(0));
    steps_.setTouchTarget(HairDryer, "HairDryer", false);
    steps_.setTouchTarget(Brush, "Brush", true);
}

// ---- streaks ----

void DyeCharManager::SterkSet(engine::GameObject* img) {
    // The object comes from the caller and not from a scene field, so it is checked here and the
    // message gives its path instead of a field name.
    engine::Image* image = img ? img->getComponent<engine::Image>() : nullptr;
    if (!image)
        return error("SterkSet was given " + (img ? "'" + img->path() + "', which has no UI image" : "no object"));
    image->sprite = SterakBefore;
}

void DyeCharManager::OnDyeCompleteSterak() {
    steps_.removeDrag(Brush, "Brush");
    // DryerTwo's position tweens are used by number: 0 here, 1 in DryerReached(), 2 in
    // HairDryerTwoComplete(). Reordering those components would change which movement plays at
    // each step.
    playTween(0);
    setActive(DryerTwo, "DryerTwo", true);
    lookAt(object(DryerTwo, "DryerTwo"));
    Simle();
}

void DyeCharManager::DryerReached() {
    playTween(1);
    // This loop plays until HairDryerTwoComplete() pauses it.
    playLoop(false);
}

void DyeCharManager::HairDryerTwoComplete() {
    steps_.showActivityComplete();
    steps_.pauseLooper();
    // The final look goes into the same Image that showed the dried hair, so no other hair object
    // has to be switched on.
    if (engine::Image* hair = imageOf(HairDryingParent, "HairDryingParent")) hair->sprite = AfterSterakFinal;
    setActive(SterakCap, "SterakCap", false);
    playTween(2);
    lookAt(object(HairDryer, "HairDryer"));
    Simle();
    // Both endings reach LevelComplete() after the same delay, this one and the isBoy one.
    invoke(&DyeCharManager::LevelComplete, kCelebrationDelay);
}

void DyeCharManager::LevelComplete() {
    steps_.showCelebration();
}

// ---- the customer's smile ----

void DyeCharManager::Simle() {
    // A false result is reported, but the step that asked for the smile carries on.
    if (!smile(*this, Lips.get(), SmileSprite)) error("Lips is not set");
}

void DyeCharManager::BackPlay() {
    if (!smileBack(Lips.get())) error("Lips is not set");
}

// ---- scene access ----

engine::GameObject* DyeCharManager::object(const engine::ObjectRef& ref, const char* field) {
    // Callers take null to mean there is nothing to do and do not report it themselves; the field
    // name is passed along for steps_.
    return steps_.tool(ref, field);
}

// Null means either no object or no Image on it; only the second is reported here.
engine::Image* DyeCharManager::imageOf(const engine::ObjectRef& ref, const char* field) {
    engine::GameObject* o = object(ref, field);
    if (!o) return nullptr;
    auto* image = o->getComponent<engine::Image>();
    if (!image) error(std::string(field) + " '" + o->path() + "' has no Image");
    return image;
}

void DyeCharManager::setActive(const engine::ObjectRef& ref, const char* field, bool on) {
    if (engine::GameObject* o = object(ref, field)) o->setActive(on);
}

void DyeCharManager::lookAt(engine::GameObject* target) {
    // The target is static, shared by whatever reads EyeBallTesting. A null argument leaves the
    // eyes on what they followed before.
    if (target) EyeBallTesting::target = target;
}

void DyeCharManager::playLoop(bool shower) {
    snipwell::SoundController* sound = snipwell::SoundController::instance.get();
    // Without a sound controller only the loop is lost: the error is reported and the calling step
    // goes on.
    if (!sound) return error("no SoundController has started in this scene");
    sound->PlayLoop(shower ? sound->Shower : sound->HairDryer);
}

// Half a turn about the vertical axis mirrors the flat picture, so one shower serves both sides.
// The angle is absolute, so repeated calls do not add up.
void DyeCharManager::setShowerTurn(float degreesAboutY) {
    if (engine::GameObject* shower = object(DyeShower, "DyeShower"))
        shower->transform().setLocalEulerAngles({0.0f, degreesAboutY, 0.0f});
}

// One bubble can stand for the rest because setBubbles() gives them all the same colour. On false,
// `out` is untouched and the caller's chain of ticks ends.
bool DyeCharManager::firstBubbleColour(engine::Color& out) {
    engine::GameObject* parent = object(BubbleParent, "BubbleParent");
    engine::GameObject* first = parent ? parent->child(0) : nullptr;
    auto* image = first ? first->getComponent<engine::Image>() : nullptr;
    if (!image) {
        if (parent) error("BubbleParent '" + parent->path() + "' has no first bubble with a UI image");
        return false;
    }
    out = image->color;
    return true;
}

void DyeCharManager::setBubbles(const engine::Color& c) {
    if (engine::GameObject* parent = object(BubbleParent, "BubbleParent"))
        for (const auto& bubble : parent->children())
            if (auto* image = bubble->getComponent<engine::Image>()) image->color = c;
}

// Leaves at most one animation enabled, numbering them in the order of the walk. With two of them,
// playing 1 turns the first off and the second on, and i ends at 2. With just one, i ends at 1 and
// asking for number 1 is reported. Passing -1 is never an error, even if there are none.
void DyeCharManager::setAnimations(const engine::ObjectRef& ref, const char* field, int playing) {
    engine::GameObject* o = object(ref, field);
    if (!o) return;
    int i = 0;
    engine::forEachComponent<SpriteAnimation>(*o, [&](SpriteAnimation& a) { a.setEnabled(i++ == playing); });
    if (playing >= i)
        error(std::string(field) + " '" + o->path() + "' has no SpriteAnimation number " + std::to_string(playing));
}

void DyeCharManager::playTween(size_t index) {
    engine::GameObject* dryer = object(DryerTwo, "DryerTwo");
    if (!dryer) return;
    // A number with no tween is skipped without a message, unlike in setAnimations(). Rewinding
    // first makes a tween that has already run play in full again.
    if (engine::TweenPosition* tween = engine::tweenAt(*dryer, index)) {
        tween->resetToBeginning();
        tween->playForward();
    }
}

void DyeCharManager::error(const std::string& text) {
    steps_.error(text);
}

}  // namespace gameplay
