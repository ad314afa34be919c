#pragma once
// The pointer (a touch or the mouse) as the scenes see it. Events are injected (by the window, the
// input script or a test) and take effect at the next frame's beforeUpdate, in the order injected.
//
// Routing, for the one pointer:
//   - a press lands on the object that catches the pointer there (pointer_hit_test.h). That object
//     receives onPointerDown; every later frame while the pointer is held it receives onDrag, moved
//     or not (a held tool keeps following the pointer); on release it receives onPointerUp, and then
//     onPointerClick if the release is over that same object again;
//   - a hook goes to each enabled component of the pressed object, in component order. Events do not
//     bubble: an object that should let presses through to what lies beneath (an icon on a button, a
//     tool's effect) turns its image's raycastTarget off;
//   - a release in a frame where the pointer moved since the last report is preceded by a last onDrag
//     at the final position;
//   - once the pressed object is destroyed or deactivated, the rest of that press reaches nobody;
//     turning its image's touch-target flag or its collider off does not end the press (a drag
//     component checks its collider itself);
//   - a press while the pointer is already held releases it first (onPointerUp, no click).

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/core/world_system.h"

namespace engine {

class Component;
class GameObject;
struct PointerEvent;

class PointerInput : public WorldSystem {
public:
    /// Before physics, so a dragged object is where the pointer put it when triggers are checked.
    static constexpr int kOrder = -100;

    explicit PointerInput(World& world);
    int order() const override { return kOrder; }

    // ---- injection: queued for the next beforeUpdate ----
    void press(Vec2 pixels);
    void moveTo(Vec2 pixels);
    void release();

    // ---- state as of the last processed frame ----
    bool isPointerDown() const { return down_; }
    /// Last known position in screen pixels (origin at the bottom left).
    Vec2 pointerPosition() const { return position_; }
    /// pointerPosition() through the main camera, on the z = 0 plane.
    Vec3 pointerWorldPosition() const;
    /// The object receiving this press's reports; null when not held or once it is gone.
    GameObject* pressedObject() const;

    /// The object a press at `pixels` would land on now.
    GameObject* hitTest(Vec2 pixels) const;
    /// Through the main camera (or the default view when the scene has no camera).
    Vec3 screenToWorld(Vec2 pixels) const;
    Vec2 worldToScreen(Vec3 world) const;

    void beforeUpdate(World& world) override;

private:
    enum class Kind { Press, Move, Release };
    struct Injected {
        Kind kind;
        Vec2 pixels;
    };
    using Hook = void (Component::*)(const PointerEvent&);

    void beginPress(Vec2 pixels);
    void endPress(bool allowClick);
    void reportDrag();
    /// The pressed object if it may still receive reports; forgets it otherwise.
    GameObject* livePressed();
    void send(GameObject& target, Hook hook, const char* hookName, Vec2 delta);

    World& world_;
    std::vector<Injected> queue_;
    std::vector<Injected> handling_;  // the frame's events; both keep their capacity
    std::vector<ComponentId> sendIds_;
    bool down_ = false;
    Vec2 position_;
    Vec2 lastReported_;
    ObjectRef pressed_;
};

}  // namespace engine
