/*
 * Turns a timed input script into pointer, key and focus calls on the world's input systems. Each
 * frame first advances the clicks and drags already under way, then runs the events that have come
 * due, in script order. Presses, moves, releases, keys and focus changes are passed on at once. A
 * click or drag instead presses now and leaves a gesture behind, which later frames move and
 * release.
 */
#include "engine/input/script_driver.h"

#include <algorithm>
#include <sstream>

#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/app_focus.h"
#include "engine/input/keys.h"
#include "engine/input/pointer_input.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/image.h"

namespace engine {

namespace {
// Frame times are running sums of steps; a microsecond of slack keeps an event at 1.5 s on the
// frame that reaches 1.5 s.
constexpr double kSlack = 1e-6;

/// The point a fraction `t` of the way along the polyline `points`, by length.
Vec2 alongPath(const std::vector<Vec2>& points, double t) {
    // Needs at least one point. For (0,0), (100,0), (100,50) and t = 0.8 the total is 150 and 120
    // remains; the first segment takes 100, and 20 of the next 50 gives (100, 20).
    double total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += static_cast<double>((points[i] - points[i - 1]).length());
    // A single point, or points that all coincide, has no length to divide up.
    if (total <= 0) return points.back();
    double remaining = t * total;
    for (size_t i = 1; i < points.size(); ++i) {
        const double segment = static_cast<double>((points[i] - points[i - 1]).length());
        // The zero-length check avoids dividing 0 by 0 when two neighbouring points coincide.
        if (remaining <= segment && segment > 0) {
            const float f = static_cast<float>(remaining / segment);
            return points[i - 1] + (points[i] - points[i - 1]) * f;
        }
        remaining -= segment;
    }
    // Reached when rounding leaves a little more distance than the last segment holds.
    return points.back();
}

std::string pixelText(Vec2 p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ")";
    return out.str();
}
}  // namespace

ScriptDriver::ScriptDriver(World& world)
    // The systems it feeds exist before the first frame: none is created while systems run.
    : world_(world),
      pointer_(world.system<PointerInput>()),
      keys_(world.system<Keys>()),
      focus_(world.system<AppFocus>()) {}

void ScriptDriver::play(InputScript script) {
    script_ = std::move(script);
    next_ = 0;
    gestures_.clear();
    startTime_ = world_.time().unscaledTime;
}

bool ScriptDriver::finished() const {
    return next_ >= script_.events.size() && gestures_.empty();
}

Vec2 ScriptDriver::centreOf(const GameObject& object) {
    for (const Collider2D* c : object.getComponents<Collider2D>())
        if (c->enabled()) return c->worldBounds().center();
    if (const Image* image = object.getComponent<Image>()) {
        const auto corners = image->worldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    return object.transform().position().xy();
}

void ScriptDriver::beforeUpdate(World& world) {
    const double now = world.time().unscaledTime - startTime_;
    // Gestures begun in earlier frames move on first; one begun now presses this frame.
    for (Gesture& g : gestures_) advance(g, now);
    // Finished gestures go before new events run, so the list holds only those still under way.
    std::erase_if(gestures_, [](const Gesture& g) { return g.done; });
    while (next_ < script_.events.size() && script_.events[next_].at <= now + kSlack) run(script_.events[next_++], now);
}

void ScriptDriver::advance(Gesture& g, double now) {
    // A click is released on the first frame after its press, whatever its `seconds`.
    if (!g.isDrag || g.arrived) {
        pointer_.release();
        g.done = true;
        return;
    }
    // A drag of 2 s begun at 1.0 is at t = 0.25 when now is 1.5. With no duration it arrives on
    // the frame after the press.
    double t = g.seconds > 0 ? (now - g.started) / g.seconds : 1.0;
    if (t >= 1.0 - kSlack) {
        t = 1.0;
        // The release waits for the next frame, so the end point gets a frame with the pointer
        // still down.
        g.arrived = true;
    }
    pointer_.moveTo(alongPath(g.points, t));
}

void ScriptDriver::run(const ScriptEvent& e, double now) {
    using Kind = ScriptEvent::Kind;
    switch (e.kind) {
        case Kind::Press:
            pointer_.press(e.pixels);
            return;
        case Kind::Move:
            pointer_.moveTo(e.pixels);
            return;
        case Kind::Release:
            pointer_.release();
            return;
        case Kind::Key:
            keys_.injectKey(e.key);
            return;
        case Kind::Focus:
            focus_.injectFocus(e.focused);
            return;
        case Kind::Click:
        case Kind::Drag:
            break;
    }
    const bool isDrag = e.kind == Kind::Drag;
    Gesture g;
    g.isDrag = isDrag;
    g.started = now;
    g.seconds = e.seconds;
    // All points are resolved before the press, so a bad path skips the whole event with the
    // pointer untouched. Objects that move later are not followed.
    const std::optional<Vec2> start = aimAt(e.path, e.line, isDrag ? "drag" : "click");
    if (!start) return;
    g.points.push_back(*start);
    for (const ScriptPoint& p : e.through) {
        if (p.path.empty()) {
            g.points.push_back(p.pixels);
            continue;
        }
        const std::optional<Vec2> through = aimAt(p.path, e.line, "drag through");
        if (!through) return;
        g.points.push_back(*through);
    }
    // Say where a press meant for an object really lands, since scripts aim by centre.
    GameObject* intended = world_.findByPath(e.path);
    GameObject* lands = pointer_.hitTest(*start);
    // Only a note: the press goes ahead regardless. The comparison is exact, so landing on a child
    // of the object is reported too.
    if (lands != intended)
        world_.console().info(script_.where(e.line) + "the " + (isDrag ? "drag" : "click") + " on '" + e.path +
                              "' at " + pixelText(*start) + " lands on " +
                              (lands ? "'" + lands->path() + "'" : std::string("nothing")));
    pointer_.press(*start);
    gestures_.push_back(std::move(g));
}

std::optional<Vec2> ScriptDriver::aimAt(const std::string& path, int line, const char* what) {
    GameObject* o = world_.findByPath(path);
    // An object being destroyed is refused as well, and reported as inactive.
    if (!o || o->isBeingDestroyed() || !o->activeInHierarchy()) {
        world_.console().error(script_.where(line) +
                               (o ? "the object at '" + path + "' is inactive" : "no object at '" + path + "'") + " (" +
                               what + "); event skipped");
        return std::nullopt;
    }
    const Vec2 centre = centreOf(*o);
    // The object's own z is dropped; the point is projected from the z = 0 plane.
    return pointer_.worldToScreen(Vec3{centre.x, centre.y, 0.0f});
}

std::optional<std::string> playInputScriptFile(World& world, const std::filesystem::path& path) {
    InputScriptParse parsed = loadInputScript(path);
    // Returning before play() leaves a script that is already running undisturbed.
    if (!parsed.ok()) return parsed.error;
    world.system<ScriptDriver>().play(std::move(parsed.script));
    return std::nullopt;
}

}  // namespace engine
