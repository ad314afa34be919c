/*
 * Converts between screen pixels and world points for a 2D camera and finds the camera that counts
 * as the main one. onEnable() and onDisable() keep a list of cameras per world; main() searches
 * it, and mainView() turns the result, or a default, into an OrthographicView. A view is a
 * snapshot of plain numbers, so it has to be taken again after the camera or the screen changes.
 */
#include "engine/render/camera.h"

#include <vector>

#include <cmath>
#include <sstream>
#include <string>

#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/screen.h"

namespace engine {

namespace {
bool usableSize(float size) {
    return std::isfinite(size) && size > 0.0f;
}

std::string number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

float OrthographicView::unitsPerPixel() const {
    // Tested again here because the field can change after awake() has checked it, and a size of 0
    // would make worldToScreen() divide by zero. With size 5.4 and a screen 1080 pixels high the
    // result is 10.8 / 1080 = 0.01 units per pixel.
    const float size = usableSize(orthographicSize) ? orthographicSize : Camera::kDefaultOrthographicSize;
    return 2.0f * size / screenPixels.y;
}

Vec3 OrthographicView::screenToWorld(Vec2 pixels) const {
    const float k = unitsPerPixel();
    return {center.x + (pixels.x - screenPixels.x * 0.5f) * k, center.y + (pixels.y - screenPixels.y * 0.5f) * k, 0.0f};
}

Vec2 OrthographicView::worldToScreen(Vec3 world) const {
    const float k = unitsPerPixel();
    return {(world.x - center.x) / k + screenPixels.x * 0.5f, (world.y - center.y) / k + screenPixels.y * 0.5f};
}

void Camera::bind(TypeBuilder<Camera>& t) {
    t.field("orthographicSize", &Camera::orthographicSize);
    t.field("backgroundColor", &Camera::backgroundColor);
}

void Camera::awake() {
    // Made here rather than on first use: conversions run inside other systems' frame phases.
    world().system<Screen>();
    if (!usableSize(orthographicSize)) {
        world().console().error("object '" + gameObject().path() + "': Camera.orthographicSize must be above 0 (got " +
                                number(orthographicSize) + "); using " + number(kDefaultOrthographicSize));
        orthographicSize = kDefaultOrthographicSize;
    }
}

namespace {
// The enabled cameras, so that finding the main one (on every pointer report) walks a list of one
// or two instead of the scene.
class EnabledCameras : public WorldSystem {
public:
    explicit EnabledCameras(World&) {}
    std::vector<ComponentRef<Camera>> list;
};
}  // namespace

void Camera::onEnable() { world().system<EnabledCameras>().list.emplace_back(this); }

void Camera::onDisable() {
    std::erase(world().system<EnabledCameras>().list, ComponentRef<Camera>(this));
}

Camera* Camera::main(World& world) {
    Camera* first = nullptr;
    for (const ComponentRef<Camera>& ref : world.system<EnabledCameras>().list) {
        Camera* c = ref.get();
        // A reference may no longer lead to a camera; it is passed over and stays in the list.
        if (!c) continue;
        if (c->gameObject().compareTag("MainCamera")) return c;
        // Remembered, not returned: a camera further on may carry the tag.
        if (!first) first = c;
    }
    return first;
}

OrthographicView Camera::mainView(World& world) {
    if (Camera* c = main(world)) return c->view();
    return OrthographicView{{}, kDefaultOrthographicSize, world.system<Screen>().size()};
}

OrthographicView Camera::view() const {
    return OrthographicView{transform().position().xy(), orthographicSize, world().system<Screen>().size()};
}

}  // namespace engine
