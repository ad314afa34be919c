/*
 * Writes the scene as JSON lines by walking it depth first. dumpObjects() takes the main camera's
 * view once and hands it to visit() for each root, so all positions in a snapshot go through the
 * same view. visit() appends an object's line before those of its children, which keeps a parent
 * ahead of its subtree. ordered_json keeps keys in the order they are added, so that order is part
 * of the output.
 */
#include "frontend/scene_dump.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/world_rect.h"

namespace frontend {

namespace {

using nlohmann::ordered_json;

double round2(float v) {
    return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

ordered_json point(engine::Vec2 p) {
    return ordered_json::array({round2(p.x), round2(p.y)});
}

// The result is the upright box [left, bottom, right, top] around the projected corners. With
// rotation any corner can be the outermost, so all four are compared: (10, 20), (30, 10), (40, 30)
// and (20, 40) give [10, 10, 40, 40].
ordered_json rect(const engine::OrthographicView& view, const std::array<engine::Vec2, 4>& corners) {
    // Starting from opposite infinities lets the first corner set both ends.
    engine::Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (const engine::Vec2& c : corners) {
        const engine::Vec2 s = view.worldToScreen({c.x, c.y, 0});
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return ordered_json::array({round2(lo.x), round2(lo.y), round2(hi.x), round2(hi.y)});
}

void visit(const engine::GameObject& o, const engine::World& world, const engine::OrthographicView& view,
           std::string& out) {
    ordered_json j;
    j["path"] = o.path();
    j["tag"] = o.tag();
    j["active"] = o.activeInHierarchy();
    if (o.pendingContent()) j["unbuilt"] = true;  // a lazy include not activated yet
    j["screen"] = point(view.worldToScreen(o.transform().position()));
    ordered_json components = ordered_json::array();
    for (const auto& c : o.components()) {
        ordered_json cj;
        const engine::Component& component = *c;
        // typeid on a reference to the object gives its runtime class, which is the key the
        // registry is searched by; a class that is not registered is written as "?".
        const engine::ComponentType* type = world.registry().find(std::type_index(typeid(component)));
        cj["type"] = type ? type->name() : std::string("?");
        cj["enabled"] = c->enabled();
        // The first matching cast decides which extra keys are written; a component that matches
        // none keeps just its type and enabled state.
        if (const auto* image = dynamic_cast<const engine::Image*>(c.get())) {
            cj["sprite"] = image->sprite.name();
            cj["rect"] = rect(view, image->worldCorners());
        } else if (const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(c.get())) {
            cj["sprite"] = sprite->sprite.name();
            cj["rect"] = rect(view, sprite->worldCorners());
        } else if (const auto* text = dynamic_cast<const engine::Text*>(c.get())) {
            cj["text"] = std::string(text->visibleText());
            cj["rect"] = rect(view, engine::worldRectCorners(text->transform().localToWorld(), text->size()));
        } else if (const auto* collider = dynamic_cast<const engine::Collider2D*>(c.get())) {
            const engine::Bounds2D b = collider->worldBounds();
            // The world bounds are two opposite corners; the other two are built from them because
            // rect() takes four.
            cj["rect"] = rect(view, {b.min, {b.max.x, b.min.y}, b.max, {b.min.x, b.max.y}});
        }
        components.push_back(std::move(cj));
    }
    j["components"] = std::move(components);
    // dump() without an indent stays on one line and escapes line breaks inside strings, so each
    // object takes exactly one line.
    out += j.dump();
    out += '\n';
    for (const auto& child : o.children()) visit(*child, world, view, out);
}

}  // namespace

std::string dumpObjects(engine::World& world) {
    const engine::OrthographicView view = engine::Camera::mainView(world);
    std::string out;
    for (const auto& root : world.roots()) visit(*root, world, view, out);
    return out;
}

}  // namespace frontend
