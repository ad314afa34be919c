/*
 * Collects a star choice and reports it when the dialog closes. Opening empties the stars and
 * hooks up the close button, onRateClicked stores the number and changes the caption, and
 * closeButtonPressed reads both back. The caption is working state here: its text, not mIndex,
 * tells whether a choice was made.
 */
#include "screens/rate_us_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "monetization/vantrel.h"

namespace snipwell {

namespace {
constexpr const char* kNotNow = "Not Now";
// starChosen() compares the button's caption with this text, so other code must not reword the
// button while the dialog is open.
constexpr const char* kSubmit = "Submit";
}  // namespace

void RateUSManager::bind(engine::TypeBuilder<RateUSManager>& t) {
    t.base<gameplay::RouteSource>();
    t.field("filledStars", &RateUSManager::filledStars);
    t.field("NotNowButtonTxt", &RateUSManager::NotNowButtonTxt);
    t.field("NotNowBtn", &RateUSManager::NotNowBtn);
    t.field("parentObj", &RateUSManager::parentObj);
    t.field("mIndex", &RateUSManager::mIndex);
    t.method("onRateClicked", &RateUSManager::onRateClicked);
    t.method("closeButtonPressed", &RateUSManager::closeButtonPressed);
}

void RateUSManager::onEnable() {
    for (const auto& star : filledStars)
        if (engine::GameObject* o = star.get()) o->setActive(false);
    if (engine::Button* b = NotNowBtn.get()) {
        // Enabled again after a close: one listener, not one per opening.
        b->onClick.remove(*this, "closeButtonPressed");
        b->onClick.add(*this, "closeButtonPressed");
    } else {
        logError("NotNowBtn is not set; the dialog cannot be closed");
    }
    // This also resets the choice. mIndex keeps its number from an earlier opening, but
    // closeButtonPressed does not report it until the caption says "Submit" again.
    if (engine::Text* caption = NotNowButtonTxt.get()) caption->text = kNotNow;
}

void RateUSManager::onDisable() {
    // Drops every click listener of the button, not just the one added in onEnable.
    if (engine::Button* b = NotNowBtn.get()) b->onClick.clear();
}

void RateUSManager::onRateClicked(int index) {
    mIndex = index;
    // index counts from 1 and i from 0: index 3 shows entries 0 to 2 and hides the rest, so a
    // lower second choice takes stars back.
    for (size_t i = 0; i < filledStars.size(); ++i)
        if (engine::GameObject* o = filledStars[i].get()) o->setActive(static_cast<int>(i) < index);
    if (engine::Text* caption = NotNowButtonTxt.get()) caption->text = kSubmit;
}

bool RateUSManager::starChosen() const {
    const engine::Text* caption = NotNowButtonTxt.get();
    return caption && caption->text == kSubmit;
}

std::optional<gameplay::ButtonRoute> RateUSManager::routeOf(std::string_view method, const engine::Arg&) const {
    if (method == "closeButtonPressed") return gameplay::ButtonRoute{gameplay::RouteKind::Onward};
    return std::nullopt;
}

void RateUSManager::closeButtonPressed() {
    const bool chosen = starChosen();
    const int stars = mIndex;
    // Hiding comes before the early returns below, so the dialog closes even with no star chosen
    // or no Vantrel to report to.
    gameObject().setActive(false);
    if (engine::GameObject* parent = parentObj.get()) parent->setActive(false);
    if (!chosen) return;
    vantrel::Vantrel* v = vantrel::Vantrel::Instance(world());
    if (!v) {
        logError("no Vantrel in the loaded scenes; the rating is not reported");
        return;
    }
    v->logEvent("UserRatedInGame");
    v->setUserReviewValue(1);
    if (stars >= 4) {
        v->openReviewDialogByGoogle();
        v->logEvent("GoodRatingGiven");
    } else {
        v->logEvent("BadRatingGiven");
    }
}

}  // namespace snipwell
