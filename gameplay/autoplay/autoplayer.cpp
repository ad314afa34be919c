#include "gameplay/autoplay/autoplayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <string>

#include "engine/base/console.h"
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
    for (const auto& c : o.components())
        if (const auto* collider = c->type().as<engine::Collider2D>(*c);
            collider && !c->isBeingDestroyed() && collider->enabled())
            return collider;
    return nullptr;
}

// The first active object at or under `o` with an enabled ToolTip component: `o` itself, then
// its children's subtrees, the last child first.
engine::GameObject* firstTip(engine::GameObject& o) {
    if (!o.activeInHierarchy()) return nullptr;
    for (const auto& c : o.components())
        if (c->type().is<ToolTip>() && c->enabled()) return &o;
    const auto& kids = o.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (engine::GameObject* tip = firstTip(**it)) return tip;
    return nullptr;
}

engine::Vec2 centreOf(const engine::GameObject& o) {
    if (const engine::Collider2D* c = enabledCollider(o)) return c->worldBounds().center();
    return o.transform().position().xy();
}

float distance(engine::Vec2 a, engine::Vec2 b) {
    return (a - b).length();
}

// GameObject::path() into `out`, without a string per level of the hierarchy.
void appendPath(std::string& out, const engine::GameObject& o) {
    if (const engine::GameObject* parent = o.parent()) {
        appendPath(out, *parent);
        out += '/';
    }
    out += o.name();
}

// Calls `f` on `o` and every object under it, active or not.
template <class F>
void forEachObject(const engine::GameObject& o, const F& f) {
    f(o);
    for (const auto& child : o.children()) forEachObject(*child, f);
}
}  // namespace

Autoplayer::Autoplayer(engine::World& world) : world_(world) {
    line_.reserve(128);  // a tool's path in a log line, without growing on the first take
}

void Autoplayer::start(Settings settings) {
    settings_ = settings;
    running_ = true;
    phase_ = Phase::Waiting;
    waitUntil_ = world_.time().unscaledTime + settings_.pauseSeconds;
}

void Autoplayer::prepareForTips(const engine::GameObject& tools) {
    // Every tip of the set lists its targets once now: the world makes the tag lists they read,
    // and the scratch lists get room for the longest, so taking the next tool allocates nothing.
    size_t most = targets_.capacity();
    forEachObject(tools, [&](const engine::GameObject& o) {
        for (const auto& c : o.components())
            if (const auto* tip = c->type().as<ToolTip>(*c)) {
                targets_.clear();
                tip->targets(world_, targets_);
                most = std::max(most, targets_.size());
            }
    });
    targets_.clear();
    targets_.reserve(most);
    order_.reserve(most);
    stroke_.reserve(2 * static_cast<size_t>(std::max(1, settings_.targetsPerStroke)));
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
    tool = tool_.get();
    // The first tool of a set (a level's tools share a parent): what the tips of the set need is
    // built now, once.
    if (engine::GameObject* set = tool ? (tool->parent() ? tool->parent() : tool) : nullptr;
        set && set != preparedFor_.get()) {
        preparedFor_ = engine::ObjectRef(set);
        prepareForTips(*set);
    }
    return tool;
}

engine::GameObject* Autoplayer::tipOf(engine::GameObject& tool) const {
    return firstTip(tool);
}

engine::Vec2 Autoplayer::grabOffset(engine::GameObject& tool) const {
    const UIDragObject* drag = tool.getComponent<UIDragObject>();
    return drag && drag->UseOffset ? drag->offset : engine::Vec2{};
}

bool Autoplayer::pressOn(engine::GameObject& tool) {
    engine::PointerInput& pointer = world_.system<engine::PointerInput>();
    // The middle of the tool first; if something lies over it there, other points of its collider.
    const engine::Collider2D* collider = enabledCollider(tool);
    std::array<engine::Vec2, 10> candidates;
    size_t count = 0;
    candidates[count++] = centreOf(tool);
    if (collider) {
        const engine::Bounds2D b = collider->worldBounds();
        for (float fy : {0.25f, 0.5f, 0.75f})
            for (float fx : {0.25f, 0.5f, 0.75f})
                candidates[count++] = {b.min.x + (b.max.x - b.min.x) * fx, b.min.y + (b.max.y - b.min.y) * fy};
    }
    for (engine::Vec2 at : std::span<const engine::Vec2>(candidates.data(), count)) {
        if (collider && !collider->overlapsPoint(at)) continue;
        const engine::Vec2 px = pointer.worldToScreen({at.x, at.y, 0.0f});
        if (pointer.hitTest(px) != &tool) continue;
        pointer.press(px);
        pointerWorld_ = at;
        stroke_.clear();
        strokeNext_ = 0;
        holding_ = false;
        ++presses_;
        line_.assign("autoplay: taking '");
        appendPath(line_, tool);
        line_ += '\'';
        world_.console().info(line_);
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
    holding_ = false;
}

namespace {
// Every target the tip's ToolTip components list, and whether any of them wants its order kept.
bool tipTargets(const engine::World& world, const engine::GameObject& tip, std::vector<TipTarget>& out) {
    out.clear();
    bool ordered = false;
    for (const auto& c : tip.components())
        if (const auto* t = c->type().as<ToolTip>(*c); t && c->enabled()) {
            t->targets(world, out);
            ordered = ordered || t->ordered();
        }
    return ordered;
}

float halfHeight(const engine::GameObject* o) {
    if (!o) return 0.0f;
    if (const engine::Collider2D* c = enabledCollider(*o)) {
        const engine::Bounds2D b = c->worldBounds();
        return (b.max.y - b.min.y) * 0.5f;
    }
    return 0.0f;
}
}  // namespace

bool Autoplayer::stillListed(engine::GameObject& tip, const engine::GameObject* target) {
    tipTargets(world_, tip, targets_);
    return std::any_of(targets_.begin(), targets_.end(), [&](const TipTarget& t) { return t.object == target; });
}

bool Autoplayer::planStroke(engine::GameObject& tool, engine::GameObject& tip) {
    const bool ordered = tipTargets(world_, tip, targets_);
    if (targets_.empty()) return false;

    // Where the pointer must be for the tip to stand on a point: the tool follows the pointer
    // (plus its grab offset), and the tip keeps its place on the tool.
    const engine::Vec2 tipNow = centreOf(tip);
    const engine::Vec2 tipFromPointer = tipNow - tool.transform().position().xy() + grabOffset(tool);
    stroke_.clear();
    strokeNext_ = 0;
    holding_ = false;

    // The order of work: the tip's own, or each time the nearest of those left. A target stayed on
    // for a limited time last goes last, so that the stays take turns.
    order_.clear();
    if (ordered) {
        order_ = targets_;
    } else {
        engine::Vec2 from = tipNow;
        const engine::GameObject* last = lastDwelt_.get();
        while (!targets_.empty() && static_cast<int>(order_.size()) < settings_.targetsPerStroke) {
            size_t best = 0;
            float bestDistance = std::numeric_limits<float>::max();
            for (size_t i = 0; i < targets_.size(); ++i) {
                float d = distance(from, targets_[i].at);
                if (targets_[i].object == last && targets_.size() > 1) d = std::numeric_limits<float>::max() / 2;
                if (d < bestDistance) {
                    bestDistance = d;
                    best = i;
                }
            }
            from = targets_[best].at;
            order_.push_back(targets_[best]);
            targets_[best] = targets_.back();
            targets_.pop_back();
        }
    }

    // Sweeps chain up to a stroke's length; a stay or a pass ends the stroke, so that what is left
    // is looked at again afterwards.
    for (const TipTarget& t : order_) {
        if (static_cast<int>(stroke_.size()) >= settings_.targetsPerStroke) break;
        const engine::Vec2 pointer = t.at - tipFromPointer;
        engine::ObjectRef target(const_cast<engine::GameObject*>(t.object));
        if (t.gesture == TipGesture::Sweep) {
            stroke_.push_back({pointer, target, 0.0f});
            continue;
        }
        if (t.gesture == TipGesture::Dwell) {
            stroke_.push_back({pointer, target, t.seconds > 0.0f ? t.seconds : -1.0f});
            lastDwelt_ = t.seconds > 0.0f ? target : engine::ObjectRef{};
        } else {
            // Over it, then just clear of it (above), so that the next pass enters it again.
            stroke_.push_back({pointer, target, t.seconds > 0.0f ? t.seconds : settings_.passSeconds});
            const float clear = halfHeight(t.object) + halfHeight(&tip) + 0.15f;
            stroke_.push_back({pointer + engine::Vec2{0.0f, clear}, {}, 0.0f});
        }
        break;
    }
    return !stroke_.empty();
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
    // Staying on a target: until its time is up or the tip no longer lists it (its work is done).
    if (holding_) {
        StrokePoint& p = stroke_[strokeNext_];
        bool done = now >= holdUntil_ && p.hold >= 0.0f;
        if (!done && now >= nextRecheck_) {
            nextRecheck_ = now + settings_.recheckSeconds;
            engine::GameObject* tip = tipOf(*tool);
            done = !tip || !stillListed(*tip, p.target.get());
            if (done) stroke_.resize(strokeNext_ + 1);  // what follows was planned for that target
        }
        if (done) {
            holding_ = false;
            ++strokeNext_;
        }
        return;
    }
    // Move at finger speed, stopping on each planned point so the tip surely passes over it.
    const engine::Vec2 a = pointer.worldToScreen({pointerWorld_.x, pointerWorld_.y, 0});
    const engine::Vec2 b = pointer.worldToScreen({pointerWorld_.x + 1.0f, pointerWorld_.y, 0});
    const float pixelsPerUnit = std::max(1e-3f, std::fabs(b.x - a.x));
    const float budget = settings_.pixelsPerSecond * world.time().unscaledDeltaTime / pixelsPerUnit;
    const StrokePoint& goal = stroke_[strokeNext_];
    const float d = distance(pointerWorld_, goal.pointer);
    if (d <= budget) {
        pointerWorld_ = goal.pointer;
        if (goal.hold != 0.0f) {
            holding_ = true;
            holdUntil_ = now + goal.hold;
            nextRecheck_ = now + settings_.recheckSeconds;
        } else {
            ++strokeNext_;
        }
    } else {
        pointerWorld_ = pointerWorld_ + (goal.pointer - pointerWorld_) * (budget / d);
    }
    pointer.moveTo(pointer.worldToScreen({pointerWorld_.x, pointerWorld_.y, 0.0f}));
}

}  // namespace gameplay
