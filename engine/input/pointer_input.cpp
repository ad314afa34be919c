#include "engine/input/pointer_input.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/pointer_event.h"
#include "engine/core/world.h"
#include "engine/input/hook_call.h"
#include "engine/input/pointer_hit_test.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace engine {

PointerInput::PointerInput(World& world) : world_(world) {
    // Conversions need the screen; make it now rather than from inside a frame phase.
    world_.system<Screen>();
    // Room for a frame's events and an object's components before the first press.
    queue_.reserve(8);
    handling_.reserve(8);
    sendIds_.reserve(16);
}

void PointerInput::press(Vec2 pixels) {
    queue_.push_back({Kind::Press, pixels});
}
void PointerInput::moveTo(Vec2 pixels) {
    queue_.push_back({Kind::Move, pixels});
}
void PointerInput::release() {
    queue_.push_back({Kind::Release, {}});
}

Vec3 PointerInput::pointerWorldPosition() const {
    return screenToWorld(position_);
}

GameObject* PointerInput::pressedObject() const {
    GameObject* o = pressed_.get();
    return o && o->activeInHierarchy() && !o->isBeingDestroyed() ? o : nullptr;
}

GameObject* PointerInput::hitTest(Vec2 pixels) const {
    return pointerTargetAt(world_, screenToWorld(pixels).xy());
}

Vec3 PointerInput::screenToWorld(Vec2 pixels) const {
    return Camera::mainView(world_).screenToWorld(pixels);
}
Vec2 PointerInput::worldToScreen(Vec3 world) const {
    return Camera::mainView(world_).worldToScreen(world);
}

void PointerInput::beforeUpdate(World&) {
    // Hooks may inject more; those wait for the next frame.
    handling_.clear();
    handling_.swap(queue_);
    bool pressedThisFrame = false;
    for (const Injected& e : handling_) {
        switch (e.kind) {
            case Kind::Press:
                if (down_) endPress(false);
                beginPress(e.pixels);
                pressedThisFrame = true;
                break;
            case Kind::Move:
                position_ = e.pixels;
                break;
            case Kind::Release:
                if (!down_) break;
                if (!(position_ == lastReported_)) reportDrag();
                endPress(true);
                break;
        }
    }
    // The press itself reported this frame's position.
    if (down_ && !pressedThisFrame) reportDrag();
}

void PointerInput::beginPress(Vec2 pixels) {
    position_ = pixels;
    lastReported_ = pixels;
    down_ = true;
    pressed_ = ObjectRef(hitTest(pixels));
    if (GameObject* target = livePressed()) send(*target, &Component::onPointerDown, "onPointerDown", {});
}

void PointerInput::endPress(bool allowClick) {
    down_ = false;
    GameObject* target = livePressed();
    pressed_ = {};
    if (!target) return;
    // Where the release lands is decided before onPointerUp can change the scene.
    const bool click = allowClick && hitTest(position_) == target;
    const ObjectRef held(target);
    send(*target, &Component::onPointerUp, "onPointerUp", position_ - lastReported_);
    lastReported_ = position_;
    if (click && held && held->activeInHierarchy() && !held->isBeingDestroyed())
        send(*held.get(), &Component::onPointerClick, "onPointerClick", {});
}

void PointerInput::reportDrag() {
    GameObject* target = livePressed();
    if (!target) return;
    const Vec2 delta = position_ - lastReported_;
    lastReported_ = position_;
    send(*target, &Component::onDrag, "onDrag", delta);
}

GameObject* PointerInput::livePressed() {
    GameObject* o = pressedObject();
    if (!o) pressed_ = {};  // a deactivated object does not get the press back when reactivated
    return o;
}

void PointerInput::send(GameObject& target, Hook hook, const char* hookName, Vec2 delta) {
    PointerEvent e;
    e.screen = position_;
    e.delta = delta;
    e.world = screenToWorld(position_);
    e.pressed = ObjectRef(target);
    // Hold ids: a receiver may destroy or add components on its object. A hook cannot send
    // again (sending happens only while this system handles the frame's events), so one list serves.
    sendIds_.clear();
    for (const auto& c : target.components()) sendIds_.push_back(c->id());
    for (ComponentId id : sendIds_) {
        Component* c = world_.resolve(id);
        if (!c || !c->isActiveAndEnabled() || c->isBeingDestroyed()) continue;
        callHook(*c, hookName, [&] { (c->*hook)(e); });
    }
}

}  // namespace engine
