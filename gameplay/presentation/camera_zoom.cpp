/*
 * Each update either closes the current move or takes one more step of it, blending from a stored
 * start view to the goal that doZoomIn selects. ZoomIn and ZoomOut move nothing themselves; they
 * pick the goal and restart the size progress. The view recorded in start serves both as the first
 * starting point and as the way back.
 */
#include "gameplay/presentation/camera_zoom.h"

#include <algorithm>

#include "engine/base/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/camera.h"

namespace gameplay {

namespace {
// Compared without a square root; it means closer than 0.00001 units.
constexpr float kArrived = 1e-10f;  // squared distance
}  // namespace

void CameraZoom::bind(engine::TypeBuilder<CameraZoom>& b) {
    b.field("toPosition", &CameraZoom::toPosition);
    b.field("value", &CameraZoom::value);
    b.field("initialPos", &CameraZoom::initialPos);
    b.field("initialvalue", &CameraZoom::initialvalue);
    b.field("doZoomIn", &CameraZoom::doZoomIn);
    b.field("t", &CameraZoom::t);
    b.field("pos_t", &CameraZoom::pos_t);
    b.field("cache_camera", &CameraZoom::cache_camera);
    b.field("init_ortho", &CameraZoom::init_ortho);
    b.field("lastPosition", &CameraZoom::lastPosition);
    b.method("ZoomIn", &CameraZoom::ZoomIn);
    b.method("ZoomOut", &CameraZoom::ZoomOut);
}

void CameraZoom::ZoomIn() {
    t = 0.0f;
    doZoomIn = true;
}

void CameraZoom::ZoomOut() {
    t = 0.0f;
    doZoomIn = false;
}

void CameraZoom::start() {
    cache_camera = getComponent<engine::Camera>();
    engine::Camera* camera = cache_camera.get();
    // Without a camera the reference stays empty, and update returns on every frame.
    if (!camera) return;
    initialvalue = camera->orthographicSize;
    init_ortho = initialvalue;
    initialPos = transform().position();
    // The first move starts from where the camera stands, not from the origin.
    lastPosition = {initialPos.x, initialPos.y, kCameraZ};
}

void CameraZoom::update() {
    engine::Camera* camera = cache_camera.get();
    if (!camera) return;
    const engine::Vec3 goal = doZoomIn ? toPosition : initialPos;
    const float goalSize = doZoomIn ? value : initialvalue;
    engine::Transform& cam = camera->transform();
    const engine::Vec3 at = cam.position();
    // x and y only: the camera is always put at z = -10, so a goal written as [x, y] (z = 0) must
    // still count as reached.
    const engine::Vec2 off = at.xy() - goal.xy();
    // Only the position decides arrival, not the size. While zoomed in, this branch runs every
    // frame and keeps the start view current and the progress at zero, so a later ZoomOut begins
    // from here.
    if (off.x * off.x + off.y * off.y < kArrived) {
        world().console().info("***********");
        lastPosition = {at.x, at.y, kCameraZ};
        init_ortho = camera->orthographicSize;
        t = 0.0f;
        pos_t = 0.0f;
        // If doZoomIn is unset at the first update, the camera already stands at initialPos and
        // the component is removed at once.
        if (!doZoomIn) destroy();
        return;
    }
    // The last step usually overshoots 1; clamping lands the camera on the goal, and the next
    // update sees the arrival.
    const float k = std::clamp(pos_t, 0.0f, 1.0f);
    cam.setPosition(
        {lastPosition.x + (goal.x - lastPosition.x) * k, lastPosition.y + (goal.y - lastPosition.y) * k, kCameraZ});
    // From size 5 to 3, t = 0.5 gives 4.
    camera->orthographicSize = init_ortho + std::clamp(t, 0.0f, 1.0f) * (goalSize - init_ortho);
    // Advanced after use, so a move's first frame still shows its start view; a 0.02 s frame adds
    // 0.016.
    const float step = world().time().deltaTime * kSpeed;
    t += step;
    pos_t += step;
    world().console().info("++++++++++");
}

}  // namespace gameplay
