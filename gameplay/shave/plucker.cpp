/*
 * Drives a tool tip that works in one of two ways, chosen by isAfterShave: plucking hairs so that
 * they drop, or hiding after-shave patches. Trigger contacts do the work, and each one that counts
 * retags its object and lowers PluckingHairs until the tool is retired. When plucking, the sprite
 * on the parent tool switches to Pluck2 and returns to Pluck1 through a delayed OpenPlucker.
 */
#include "gameplay/shave/plucker.h"

#include "engine/assets/asset_codecs.h"
#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"
#include "gameplay/shave/tip_steps.h"

namespace gameplay {

namespace {
constexpr const char* kHair = "Plucker";
constexpr const char* kPatch = "AfterShave";
// Given to an object once it is dealt with; it matches neither tag above, so a later contact with
// the same object is not counted again.
constexpr const char* kDone = "GraySkin";
}  // namespace

void Plucker::bind(engine::TypeBuilder<Plucker>& t) {
    t.base<ToolTip>();
    t.field("PluckingHairs", &Plucker::PluckingHairs);
    t.messageField("MessageTosend", &Plucker::MessageTosend);
    t.field("isAfterShave", &Plucker::isAfterShave);
    t.field("Pluck2", &Plucker::Pluck2);
    t.field("Pluck1", &Plucker::Pluck1);
    t.method("OpenPlucker", &Plucker::OpenPlucker);
}

std::vector<std::string> Plucker::targetTags() const {
    // The same choice of tag is made in targets and onTriggerEnter2D; the three have to agree.
    return {isAfterShave ? kPatch : kHair};
}

void Plucker::targets(const engine::World& world, std::vector<TipTarget>& out) const {
    // Lists made once: the built-in player asks for targets on every stroke it plans.
    static const std::vector<std::string> hairs{kHair}, patches{kPatch};
    appendTaggedTargets(world, isAfterShave ? patches : hairs, TipGesture::Sweep, 0.0f, out);
}

void Plucker::awake() {
    // The hairs it will pluck get a body each: room for it now, as the level starts, rather than
    // mid-stroke.
    if (isAfterShave) return;
    const auto& hairs = world().objectsTagged(kHair);
    // The extra place is for the Rigidbody2D that onTriggerEnter2D adds. No body is created yet,
    // so the hairs stay put.
    for (engine::GameObject* hair : hairs) hair->reserveComponents(hair->components().size() + 1);
    engine::Rigidbody2D::makeStorageAhead(hairs.size());
}

void Plucker::start() {
    OpenPlucker();
}

// Runs at start and again after each pluck, when the delay set in onTriggerEnter2D ends.
void Plucker::OpenPlucker() {
    if (!isAfterShave) showOnTool(Pluck1);
}

void Plucker::onTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& touched = other.gameObject();
    if (!isAfterShave && touched.compareTag(kHair)) {
        // The new body hands the hair to the physics simulation, and its box collider is switched
        // off so that it stops touching things on the way.
        touched.addComponent<engine::Rigidbody2D>();
        if (auto* collider = touched.getComponent<engine::BoxCollider2D>()) collider->setEnabled(false);
        touched.setTag(kDone);
        showOnTool(Pluck2);
        invoke(&Plucker::OpenPlucker, kClosedSeconds);
    } else if (isAfterShave && touched.compareTag(kPatch)) {
        touched.setActive(false);
        touched.setTag(kDone);
    } else {
        return;
    }
    // Other contacts have returned above. From 2, the first hit leaves 1 and the second reaches 0
    // and retires the tool; a count that starts at 0 retires it on the first hit.
    if (--PluckingHairs <= 0) retireTool(*this, MessageTosend);
}

// The tip has no picture of its own to change here: the Image is looked up on the parent at each
// call, and without one the call logs an error and leaves the pluck itself unaffected.
void Plucker::showOnTool(const engine::SpriteRef& sprite) {
    engine::GameObject* tool = gameObject().parent();
    auto* image = tool ? tool->getComponent<engine::Image>() : nullptr;
    if (!image) {
        logError("its tool (the parent) has no Image");
        return;
    }
    image->sprite = sprite;
}

}  // namespace gameplay
