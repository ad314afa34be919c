#include "gameplay/autoplay/autoplayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app/console.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/pointer_input.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/image.h"
#include "gameplay/tools/tool_tip.h"
#include "gameplay/tools/ui_drag_object.h"

namespace gameplay {

namespace {
constexpr double kToolSearchSeconds = 0.25;

const engine::Collider2D* enabledCollider(const engine::GameObject& o) {
    for (const engine::Collider2D* c : o.getComponents<engine::Collider2D>())
        if (c->enabled()) return c;
    return nullptr;
}

engine::Vec2 centreOf(const engine::GameObject& o) {
    if (const engine::Collider2D* c = enabledCollider(o)) return c->worldBounds().center();
    return o.transform().position().xy();
}

float distance(engine::Vec2 a, engine::Vec2 b) { return (a - b).length(); }
}  // namespace

Autoplayer::Autoplayer(engine::World& world) : world_(world) {}

void Autoplayer::start(Settings settings) {
    settings_ = settings;
    running_ = true;
    phase_ = Phase::Waiting;
    waitUntil_ = world_.time().unscaledTime + settings_.pauseSeconds;
}

void Autoplayer::stop() {
    if (phase_ == Phase::Holding) release();
    running_ = false;
}

bool Autoplayer::isUsableTool(const engine::GameObject& tool) const {
    if (!tool.activeInHierarchy()) return false;
    const UIDragObject* drag = tool.getComponent<UIDragObject>();
    if (!drag || !drag->enabled()) return false;
    const engine::Collider2D* first = tool.getComponent<engine::Collider2D>();
    if (!first || !first->enabled()) return false;
    const engine::Image* image = tool.getComponent<engine::Image>();
    return !image || (image->enabled() && image->raycastTarget);
}

engine::GameObject* Autoplayer::findTool() const {
    for (const auto& ref : UIDragObject::enabledIn(world_))
        if (UIDragObject* drag = ref.get(); drag && isUsableTool(drag->gameObject())) return &drag->gameObject();
    return nullptr;
}

engine::GameObject* Autoplayer::currentTool() {
    engine::GameObject* tool = tool_.get();
    if (tool && isUsableTool(*tool)) return tool;
    const double now = world_.time().unscaledTime;
    if (now < nextToolSearch_) return nullptr;
    nextToolSearch_ = now + kToolSearchSeconds;
    tool_ = engine::ObjectRef(findTool());
    return tool_.get();
}

engine::GameObject* Autoplayer::tipOf(engine::GameObject& tool) const {
    std::vector<engine::GameObject*> stack{&tool};
    while (!stack.empty()) {
        engine::GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (dynamic_cast<const ToolTip*>(c.get()) && c->enabled()) return o;
        for (const auto& child : o->children()) stack.push_back(child.get());
    }
    return nullptr;
}

engine::Vec2 Autoplayer::grabOffset(engine::GameObject& tool) const {
    const UIDragObject* drag = tool.getComponent<UIDragObject>();
    return drag && drag->UseOffset ? drag->offset : engine::Vec2{};
}

bool Autoplayer::pressOn(engine::GameObject& tool) {
    engine::PointerInput& pointer = world_.system<engine::PointerInput>();
    // The middle of the tool first; if something lies over it there, other points of its collider.
    const engine::Collider2D* collider = enabledCollider(tool);
    const engine::Vec2 centre = centreOf(tool);
    std::vector<engine::Vec2> candidates{centre};
    if (collider) {
        const engine::Bounds2D b = collider->worldBounds();
        for (float fy : {0.25f, 0.5f, 0.75f})
            for (float fx : {0.25f, 0.5f, 0.75f})
                candidates.push_back({b.min.x + (b.max.x - b.min.x) * fx, b.min.y + (b.max.y - b.min.y) * fy});
    }
    for (engine::Vec2 at : candidates) {
        if (collider && !collider->overlapsPoint(at)) continue;
        const engine::Vec2 px = pointer.worldToScreen({at.x, at.y, 0.0f});
        if (pointer.hitTest(px) != &tool) continue;
        pointer.press(px);
        pointerWorld_ = at;
        stroke_.clear();
        strokeNext_ = 0;
        ++presses_;
        world_.console().info("autoplay: taking '" + tool.path() + "'");
        return true;
    }
    return false;
}

void Autoplayer::release() {
    world_.system<engine::PointerInput>().release();
    phase_ = Phase::Waiting;
    waitUntil_ = world_.time().unscaledTime + settings_.pauseSeconds;
    stroke_.clear();
    strokeNext_ = 0;
}

void Autoplayer::collectTargets(const std::vector<std::string>& tags, std::vector<engine::Vec2>& out) const {
    out.clear();
    std::vector<const engine::GameObject*> stack;
    for (const auto& r : world_.roots()) stack.push_back(r.get());
    while (!stack.empty()) {
        const engine::GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy()) continue;
        if (std::find(tags.begin(), tags.end(), o->tag()) != tags.end())
            if (const engine::Collider2D* c = enabledCollider(*o)) out.push_back(c->worldBounds().center());
        for (const auto& child : o->children()) stack.push_back(child.get());
    }
}

bool Autoplayer::planStroke(engine::GameObject& tool, engine::GameObject& tip) {
    std::vector<std::string> tags;
    for (const auto& c : tip.components())
        if (const auto* t = dynamic_cast<const ToolTip*>(c.get())) {
            auto more = t->targetTags();
            tags.insert(tags.end(), more.begin(), more.end());
        }
    collectTargets(tags, targets_);
    if (targets_.empty()) return false;

    // Where the pointer must be for the tip to stand on a point: the tool follows the pointer
    // (plus its grab offset), and the tip keeps its place on the tool.
    const engine::Vec2 tipNow = centreOf(tip);
    const engine::Vec2 tipFromPointer = tipNow - tool.transform().position().xy() + grabOffset(tool);
    stroke_.clear();
    strokeNext_ = 0;
    engine::Vec2 from = tipNow;
    const int count = std::min<int>(settings_.targetsPerStroke, static_cast<int>(targets_.size()));
    for (int n = 0; n < count; ++n) {
        size_t best = 0;
        float bestDistance = std::numeric_limits<float>::max();
        for (size_t i = 0; i < targets_.size(); ++i)
            if (const float d = distance(from, targets_[i]); d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        from = targets_[best];
        stroke_.push_back(from - tipFromPointer);
        targets_[best] = targets_.back();
        targets_.pop_back();
    }
    return true;
}

void Autoplayer::beforeUpdate(engine::World& world) {
    if (!running_) return;
    const double now = world.time().unscaledTime;
    engine::PointerInput& pointer = world.system<engine::PointerInput>();
    // A panel holds the game still: take the finger off and wait for it to go.
    if (world.time().timeScale == 0.0f) {
        if (phase_ == Phase::Holding) release();
        return;
    }
    engine::GameObject* tool = currentTool();
    if (phase_ == Phase::Waiting) {
        if (now >= waitUntil_ && tool && pressOn(*tool)) {
            phase_ = Phase::Holding;
            idleSince_ = -1.0;
        }
        return;
    }
    // Holding: the tool was retired (or taken away) under the finger.
    if (!tool || (pointer.pressedObject() != tool && pointer.isPointerDown())) {
        release();
        return;
    }
    if (strokeNext_ >= stroke_.size()) {
        engine::GameObject* tip = tipOf(*tool);
        if (!tip || !planStroke(*tool, *tip)) {
            if (idleSince_ < 0.0) idleSince_ = now;
            if (now - idleSince_ > settings_.giveUpSeconds) release();
            return;
        }
        idleSince_ = -1.0;
    }
    // Move at finger speed, stopping on each planned point so the tip surely passes over it.
    const engine::Vec2 a = pointer.worldToScreen({pointerWorld_.x, pointerWorld_.y, 0});
    const engine::Vec2 b = pointer.worldToScreen({pointerWorld_.x + 1.0f, pointerWorld_.y, 0});
    const float pixelsPerUnit = std::max(1e-3f, std::fabs(b.x - a.x));
    const float budget = settings_.pixelsPerSecond * world.time().unscaledDeltaTime / pixelsPerUnit;
    const engine::Vec2 goal = stroke_[strokeNext_];
    const float d = distance(pointerWorld_, goal);
    if (d <= budget) {
        pointerWorld_ = goal;
        ++strokeNext_;
    } else {
        pointerWorld_ = pointerWorld_ + (goal - pointerWorld_) * (budget / d);
    }
    pointer.moveTo(pointer.worldToScreen({pointerWorld_.x, pointerWorld_.y, 0.0f}));
}

}  // namespace gameplay
