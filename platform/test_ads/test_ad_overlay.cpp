/*
 * Draws the state of an AdScreen as scene objects and passes presses back to it. Each frame
 * update() compares the screen with what was last shown and calls rebuild() only on a difference;
 * a ticking countdown changes just its text. The overlay component sits on a host object, while
 * the drawn ads sit under a separate layer object that is destroyed and made anew. Presses go to
 * the AdScreen, whose raised version brings the next rebuild.
 */
#include "platform/test_ads/test_ad_overlay.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/keys.h"
#include "engine/input/pointer_input.h"
#include "engine/reflect/type_builder.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/devtools/dev_tools_layer.h"
#include "platform/test_ads/ad_screen.h"

namespace snipwell {

namespace {

// A phone's screen is about 411 dp tall in landscape; the reference screen is 1080 px tall.
constexpr float kPixelsPerDp = 1080.0f / 411.0f;

const engine::Color kBackdrop{0.09f, 0.1f, 0.13f, 1.0f};
const engine::Color kCard{0.16f, 0.18f, 0.23f, 1.0f};
const engine::Color kLabel{1.0f, 0.8f, 0.1f, 1.0f};
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kGrey{0.75f, 0.78f, 0.84f, 1.0f};
const engine::Color kBannerBack{0.93f, 0.95f, 1.0f, 1.0f};
const engine::Color kInk{0.12f, 0.14f, 0.2f, 1.0f};

using devtools::box;
using devtools::child;
using View = devtools::ScreenRect;

/// A centred line of text, as the networks' test ads set theirs.
engine::Text& text(engine::GameObject& parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                   const std::string& value, float fontSize, engine::Color color) {
    engine::Text& t = devtools::label(parent, name, at, size, value, fontSize, color);
    t.alignment = engine::TextAlignment::Center;
    return t;
}

// Gives the centre point for a box of this size. Both axes start at the view's centre, and a named
// side moves its axis to that edge, inset by half the size. In a view from (-10, -5) to (10, 5), a
// 4 by 1 box at BottomRight lands at (8, -4.5).
engine::Vec2 anchored(const View& v, AdScreen::Anchor anchor, engine::Vec2 size) {
    using A = AdScreen::Anchor;
    const engine::Vec2 c = (v.min + v.max) * 0.5f;
    float x = c.x, y = c.y;
    if (anchor == A::TopLeft || anchor == A::CenterLeft || anchor == A::BottomLeft) x = v.min.x + size.x / 2;
    if (anchor == A::TopRight || anchor == A::CenterRight || anchor == A::BottomRight) x = v.max.x - size.x / 2;
    if (anchor == A::Top || anchor == A::TopLeft || anchor == A::TopRight) y = v.max.y - size.y / 2;
    if (anchor == A::Bottom || anchor == A::BottomLeft || anchor == A::BottomRight) y = v.min.y + size.y / 2;
    return {x, y};
}

}  // namespace

void TestAdOverlay::bind(engine::TypeBuilder<TestAdOverlay>&) {}
void TestAdTouch::bind(engine::TypeBuilder<TestAdTouch>&) {}

void TestAdTouch::onPointerClick(const engine::PointerEvent&) {
    if (onClick) onClick();
}

void registerTestAdTypes(engine::TypeRegistry& registry) {
    registry.add<TestAdOverlay>("TestAdOverlay");
    registry.add<TestAdTouch>("TestAdTouch");
}

// The host is kept alive across loads. The result is null when the component could not be added.
TestAdOverlay* TestAdOverlay::install(engine::World& world, std::shared_ptr<AdScreen> screen) {
    engine::GameObject& host = world.createObject("TestAdsHost");
    world.keepAlive(host);
    auto* overlay = host.addComponent<TestAdOverlay>();
    if (overlay) overlay->screen = std::move(screen);
    return overlay;
}

// The layer is an object of its own, not a child of the host, so it has to be destroyed here.
// Input is unblocked first, or the keys would stay held back with no overlay left to free them.
void TestAdOverlay::onDestroy() {
    blockInput(false);
    if (engine::GameObject* layer = layer_.get()) layer->destroy();
}

int64_t TestAdOverlay::countdownState() const {
    const auto& ad = screen->fullScreen();
    if (!ad) return kNoCountdown;
    if (ad->rewarded && ad->rewardEarned) return kRewardEarned;
    const double left = ad->closableAt - screen->now();
    if (left > 0.0) return static_cast<int64_t>(std::ceil(left));
    return ad->rewarded ? kNoReward : kClosable;
}

std::string TestAdOverlay::countdownText(int64_t state) const {
    const bool rewarded = screen->fullScreen() && screen->fullScreen()->rewarded;
    switch (state) {
        case kNoCountdown:
            return {};
        case kRewardEarned:
            return "Reward earned";
        case kNoReward:
            return "No reward";
        case kClosable:
            return screen->personCloses() ? "You can close the ad" : "Closing";
        default:
            // Reached with seconds left: 3 gives "Reward in 3 s" for a rewarded ad and "Close in 3
            // s" for another.
            return (rewarded ? "Reward in " : "Close in ") + std::to_string(state) + " s";
    }
}

void TestAdOverlay::update() {
    if (!screen) return;
    engine::GameObject* layer = layer_.get();
    // The developer tools' root may follow: they are drawn over the ads on purpose.
    const auto& roots = world().roots();
    // Walks back from the last root past those with the tools' tag, and stops at the topmost root
    // that is not theirs.
    auto top = roots.rbegin();
    while (top != roots.rend() && (*top)->compareTag(devtools::kTag)) ++top;
    const bool last = layer && top != roots.rend() && top->get() == layer;
    // Only something on screen needs to be over the rest.
    const bool shows = screen->fullScreen() || !screen->views().empty();
    // Making the layer anew puts it behind no other game root. The closable check is needed
    // because that state flips as time passes, without a new version.
    if ((shows && !last) || screen->version() != shownVersion_ || screen->closable() != shownClosable_) rebuild();
    // The text is made again only when what it says changes: a steady frame allocates nothing.
    if (const int64_t state = countdownState(); state != shownCountdown_) {
        shownCountdown_ = state;
        if (engine::Text* t = countdown_.get()) t->text = countdownText(state);
    }
    blockInput(screen->fullScreen().has_value());
}

void TestAdOverlay::blockInput(bool block) {
    // update() calls this every frame, so only a real change goes further. A held press is thus
    // released once, when the ad appears.
    if (block == blocking_) return;
    blocking_ = block;
    world().system<engine::Keys>().setBlocked(block);
    // The ad takes the screen from under a finger that is down: that touch ends here.
    auto& pointer = world().system<engine::PointerInput>();
    if (block && pointer.isPointerDown()) pointer.release();
}

void TestAdOverlay::rebuild() {
    // Recorded before the early return below, so that an empty screen is not rebuilt every frame.
    shownVersion_ = screen->version();
    shownClosable_ = screen->closable();
    shownCountdown_ = kNoCountdown;
    // The old text goes with the old layer, so the reference is dropped before anything can write
    // to it.
    countdown_ = {};
    if (engine::GameObject* old = layer_.get()) old->destroy();
    layer_ = {};
    if (!screen->fullScreen() && screen->views().empty()) return;
    engine::GameObject& layer = world().createObject("TestAds");
    world().keepAlive(layer);
    layer_ = engine::ObjectRef(&layer);
    const View v = devtools::screenRect(world());
    const float u = v.unit;

    for (const auto& [key, view] : screen->views()) {
        // Converts dp to reference pixels, then to world units: a 320 by 50 banner is about 841 by
        // 131 pixels before the factor u.
        const engine::Vec2 size{static_cast<float>(view.widthDp) * kPixelsPerDp * u,
                                static_cast<float>(view.heightDp) * kPixelsPerDp * u};
        engine::GameObject& o = child(layer, view.format, anchored(v, view.anchor, size));
        box(o, size, kBannerBack, true);
        // The click keeps a weak pointer and its own copy of the key, so it relies on neither the
        // screen nor the map entry still being there.
        auto* touch = o.addComponent<TestAdTouch>();
        if (touch)
            touch->onClick = [s = std::weak_ptr<AdScreen>(screen), k = key] {
                if (auto locked = s.lock()) locked->click(k);
            };
        const float h = size.y;
        const std::string title = "Test ad  " + view.network + " " + view.format + " " + std::to_string(view.widthDp) +
                                  "x" + std::to_string(view.heightDp) + "  #" + std::to_string(view.loads);
        text(o, "Title", {0.0f, h * 0.18f}, {size.x * 0.95f, h * 0.4f}, title, 30.0f, kInk);
        text(o, "Unit", {0.0f, -h * 0.25f}, {size.x * 0.95f, h * 0.35f}, view.unitId, 24.0f, kInk);
    }

    const auto& ad = screen->fullScreen();
    if (!ad) return;
    const engine::Vec2 full = v.max - v.min;
    const engine::Vec2 centre = (v.min + v.max) * 0.5f;
    engine::GameObject& page = child(layer, "FullScreen", centre);
    box(page, full, kBackdrop, true);
    engine::GameObject& card = child(page, "Card", {0.0f, -0.3f});
    box(card, {12.0f, 6.4f}, kCard, false);
    text(card, "Label", {0.0f, 2.4f}, {11.0f, 1.1f}, "Test ad", 96.0f, kLabel);
    text(card, "Network", {0.0f, 1.3f}, {11.0f, 0.8f}, ad->network + "  " + ad->format, 56.0f, kWhite);
    text(card, "Placement", {0.0f, 0.4f}, {11.0f, 0.6f},
         "Placement: " + (ad->placement.empty() ? std::string("(none)") : ad->placement), 40.0f, kGrey);
    text(card, "Unit", {0.0f, -0.3f}, {11.0f, 0.6f}, "Ad unit: " + ad->unitId, 40.0f, kGrey);
    countdown_ = engine::ComponentRef<engine::Text>(
        &text(card, "Countdown", {0.0f, -1.6f}, {11.0f, 0.9f}, countdownText(countdownState()), 64.0f, kLabel));
    // Matches the text just made, so update() does not write it again until the countdown moves
    // on.
    shownCountdown_ = countdownState();

    // Without a person to close it the ad goes by itself, so no button is made.
    if (!screen->personCloses()) return;
    // The position is relative to the centred page. The button is 1.0 wide and its centre lies 0.8
    // in from the right and top edges, which leaves a 0.3 margin.
    engine::GameObject& close = child(page, "CloseButton", {full.x / 2 - 0.8f, full.y / 2 - 0.8f});
    close.setTag(kCloseTag);
    box(close, {1.0f, 1.0f}, kWhite, true);
    close.addComponent<engine::Button>();
    // close() checks the countdown again itself. It changes only the AdScreen, and the layer
    // holding this button is replaced in a later update().
    auto* touch = close.addComponent<TestAdTouch>();
    if (touch)
        touch->onClick = [s = std::weak_ptr<AdScreen>(screen)] {
            if (auto locked = s.lock()) locked->close();
        };
    text(close, "X", {0.0f, 0.0f}, {1.0f, 1.0f}, "X", 64.0f, kInk);
    // Hidden until the countdown allows a close.
    close.setActive(screen->closable());
}

}  // namespace snipwell
