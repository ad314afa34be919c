/*
 * Each update moves a small cycle on: wait out a pause, choose a button, watch it until it has
 * settled, press it, hold, release. Choosing turns a button's bound calls into routes, routes into
 * ranks, and keeps the ranked buttons in a cache that is then narrowed to those a press would hit
 * now. The cache is mutable, so the const choose() can also be asked from outside, even while the
 * navigator is stopped. Times are kept on the world's unscaled clock.
 */
#include "gameplay/autoplay/menu_navigator.h"

#include <cmath>

#include "core/level_catalogue.h"
#include "engine/base/console.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/pointer_input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace gameplay {

namespace {
const char* routeName(RouteKind kind) {
    switch (kind) {
        case RouteKind::Onward:
            return "onward";
        case RouteKind::Back:
            return "back";
        case RouteKind::Retry:
            return "again";
        case RouteKind::Customer:
            return "customer";
        case RouteKind::Level:
            return "level";
    }
    return "?";
}
}  // namespace

MenuNavigator::MenuNavigator(engine::World& world) : world_(world) {}

// The first look comes without a pause, since waitUntil_ is set to the present time. presses_ is
// left alone and so counts across runs.
void MenuNavigator::start(int goalLevel, Settings settings) {
    settings_ = settings;
    goal_ = goalLevel;
    running_ = true;
    holding_ = false;
    waitUntil_ = world_.time().unscaledTime;
    candidate_ = {};
}

void MenuNavigator::stop() {
    // Lets go only of a press made here; a pointer held by another player stays down.
    if (holding_) world_.system<engine::PointerInput>().release();
    holding_ = false;
    running_ = false;
}

// Only the order of the numbers matters. With goal 7, a route into level 7 gives 5 and one into
// level 8 gives 0, which makes bestRoute() reject the button.
int MenuNavigator::rank(const ButtonRoute& route) const {
    switch (route.kind) {
        case RouteKind::Level:
            return route.value == goal_ ? 5 : 0;
        case RouteKind::Customer:
            // The range test comes first, so levelInfo() is asked only about levels 1 to
            // kLevelCount. For a goal outside them each customer route ranks 0.
            return goal_ >= 1 && goal_ <= snipwell::kLevelCount && route.value == snipwell::levelInfo(goal_).customer
                       ? 4
                       : 0;
        case RouteKind::Onward:
            return 3;
        case RouteKind::Retry:
            return 2;
        case RouteKind::Back:
            return 1;
    }
    return 0;
}

std::optional<ButtonRoute> MenuNavigator::bestRoute(const engine::GameObject& button) const {
    const engine::Button* b = button.getComponent<engine::Button>();
    if (!b) return std::nullopt;
    std::optional<ButtonRoute> best;
    int bestRank = 0;
    for (const engine::BoundCall& call : b->onClick.calls()) {
        const engine::Component* target = call.component.get();
        const RouteSource* source = target ? target->type().as<RouteSource>(*target) : nullptr;
        // Calls without a route source are passed over, so a button that plays a sound and also
        // leads onward still ranks 3.
        if (!source) continue;
        const std::optional<ButtonRoute> route = source->routeOf(call.methodName, call.arg);
        if (!route) continue;
        const int r = rank(*route);
        // A call toward another level or customer spoils the whole button.
        if (r == 0) return std::nullopt;
        if (r > bestRank) {
            bestRank = r;
            best = route;
        }
    }
    return best;
}

// `pixels` may be left unset when the answer is false, so read it only after true.
bool MenuNavigator::pressable(const engine::GameObject& button, engine::Vec2& pixels) const {
    const engine::Button* b = button.getComponent<engine::Button>();
    if (!b || !b->isActiveAndEnabled() || !b->interactable) return false;
    const engine::Image* image = b->targetImage();
    if (!image || !image->isActiveAndEnabled() || !image->raycastTarget) return false;
    const auto corners = image->worldCorners();
    const engine::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    const engine::PointerInput& pointer = world_.system<engine::PointerInput>();
    pixels = pointer.worldToScreen({centre.x, centre.y, 0.0f});
    // Only the centre is tested: a panel covering it rules the button out even if the edges are
    // free.
    return pointer.hitTest(pixels) == &button;
}

void MenuNavigator::learnButtons() const {
    // The goal is part of the key because the stored ranks depend on it.
    if (knownVersion_ == world_.hierarchyVersion() && knownGoal_ == goal_) return;
    knownVersion_ = world_.hierarchyVersion();
    knownGoal_ = goal_;
    known_.clear();
    // Inactive ones too: panels that show later need no new look.
    for (engine::Button* b : world_.findComponents<engine::Button>(true)) {
        // An ad over the game is closed first, as a person would, once its close button shows.
        if (b->gameObject().compareTag(kAdCloseTag))
            known_.push_back({engine::ObjectRef(&b->gameObject()), ButtonRoute{RouteKind::Back}, kAdCloseRank});
        else if (const std::optional<ButtonRoute> route = bestRoute(b->gameObject()))
            known_.push_back({engine::ObjectRef(&b->gameObject()), *route, rank(*route)});
    }
}

std::optional<MenuNavigator::Choice> MenuNavigator::choose() const {
    learnButtons();
    std::optional<Choice> best;
    int bestRank = 0;
    for (const KnownButton& k : known_) {
        // Testing rank first saves hit tests on buttons that could not win. Among equal ranks the
        // first pressable one stays.
        if (k.rank <= bestRank) continue;
        engine::GameObject* o = k.button.get();
        engine::Vec2 pixels;
        if (!o || !pressable(*o, pixels)) continue;
        bestRank = k.rank;
        best = Choice{o, k.route};
    }
    return best;
}

void MenuNavigator::beforeUpdate(engine::World& world) {
    if (!running_) return;
    engine::PointerInput& pointer = world.system<engine::PointerInput>();
    const double now = world.time().unscaledTime;
    // With the default settings, a press at 10.0 s is released at about 10.1 s, and the next look
    // comes at about 10.9 s.
    if (holding_) {
        if (now >= releaseAt_) {
            pointer.release();
            holding_ = false;
            waitUntil_ = now + settings_.pauseSeconds;
        }
        return;
    }
    // The pointer is someone else's (the tool player's) while it is held.
    if (now < waitUntil_ || pointer.isPointerDown()) return;

    const std::optional<Choice> choice = choose();
    if (!choice) {
        candidate_ = {};
        return;
    }
    engine::Vec2 pixels;
    // choose() has already found the button pressable; this call only fetches the position, which
    // Choice does not carry.
    pressable(*choice->button, pixels);
    // The comparison is with the place where the watch began, not with the last frame, so slow
    // drift counts too: at 0.4 pixels a frame, the third frame is 1.2 away and restarts the wait.
    const bool same = candidate_.get() == choice->button && std::fabs(pixels.x - candidatePixels_.x) < 1.0f &&
                      std::fabs(pixels.y - candidatePixels_.y) < 1.0f;
    if (!same) {
        candidate_ = engine::ObjectRef(choice->button);
        candidatePixels_ = pixels;
        candidateSince_ = now;
        return;
    }
    if (now - candidateSince_ < settings_.settleSeconds) return;

    pointer.press(pixels);
    holding_ = true;
    releaseAt_ = now + settings_.holdSeconds;
    // If the same button is still there after the pause, it has to settle again before a second
    // press.
    candidate_ = {};
    ++presses_;
    std::string what = routeName(choice->route.kind);
    if (choice->route.kind == RouteKind::Level || choice->route.kind == RouteKind::Customer)
        what += " " + std::to_string(choice->route.value);
    world.console().info("autoplay: pressing '" + choice->button->path() + "' (" + what + ")");
}

}  // namespace gameplay
