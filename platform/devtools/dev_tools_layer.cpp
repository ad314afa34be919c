/*
 * Shared building blocks for the developer tools' screen objects. They hang under one tagged root,
 * which root finds or creates and keepOnTop moves behind the other roots in the list so that it is
 * drawn last. The remaining functions measure the visible area, add boxes and text labels, and
 * shorten text to a width.
 */
#include "platform/devtools/dev_tools_layer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace snipwell::devtools {

engine::GameObject& root(engine::World& world) {
    // A root already being destroyed is passed over, so nothing new is attached to an object about
    // to vanish.
    for (const auto& r : world.roots())
        if (r->compareTag(kTag) && !r->isBeingDestroyed()) return *r;
    engine::GameObject& o = world.createObject(kTag);
    o.setTag(kTag);
    world.keepAlive(o);
    return o;
}

void keepOnTop(engine::World& world) {
    const auto& roots = world.roots();
    if (roots.empty() || roots.back()->compareTag(kTag)) return;
    for (const auto& r : roots)
        if (r->compareTag(kTag)) {
            // Return straight after the move, because it changes the order of the roots being
            // looped over.
            r->setAsLastSibling();
            return;
        }
}

ScreenRect screenRect(engine::World& world) {
    const engine::OrthographicView v = engine::Camera::mainView(world);
    const engine::Vec3 a = v.screenToWorld({0.0f, 0.0f});
    const engine::Vec3 b = v.screenToWorld(v.screenPixels);
    // The last value is world units per pixel on a 1080-pixel-high layout. The orthographic size
    // is half the view's height, so a size of 5.4 gives 10.8 / 1080 = 0.01.
    return {{a.x, a.y}, {b.x, b.y}, 2.0f * v.orthographicSize / 1080.0f};
}

engine::GameObject& child(engine::GameObject& parent, const std::string& name, engine::Vec2 at) {
    engine::GameObject& o = parent.world().createObject(name, &parent);
    o.transform().setLocalPosition({at.x, at.y, 0.0f});
    return o;
}

engine::Image& box(engine::GameObject& o, engine::Vec2 size, engine::Color color, bool catches) {
    auto* image = o.addComponent<engine::Image>();
    image->color = color;
    image->setSize(size);
    image->raycastTarget = catches;
    return *image;
}

engine::Text& label(engine::GameObject& parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                    const std::string& value, float fontPixels, engine::Color color) {
    engine::GameObject& o = child(parent, name, at);
    auto* t = o.addComponent<engine::Text>();
    t->text = value;
    t->setFontSize(fontPixels);
    t->setSize(size);
    t->color = color;
    t->alignment = engine::TextAlignment::Left;
    return *t;
}

std::string fitted(const std::string& text, float pixels, float fontPixels) {
    // The bold face's characters average a little over half their height in width.
    const auto fits = static_cast<size_t>(std::max(4.0f, pixels / (fontPixels * 0.66f)));
    if (text.size() <= fits) return text;
    // The minimum of 4 above keeps this at 1 or more, so the unsigned subtraction can't wrap.
    // Lengths are in bytes: 100 pixels at font size 20 fit 7, so "sandboxes" is cut at 4 and
    // becomes "sand...".
    size_t cut = fits - 3;
    // Never inside a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

}  // namespace snipwell::devtools
