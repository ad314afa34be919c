#include "gameplay/tools/ui_drag_object.h"

#include "engine/core/world.h"

#include "engine/core/game_object.h"
#include "engine/core/kept_storage.h"
#include "engine/core/pointer_event.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/camera.h"

namespace gameplay {

namespace {
using DragStorage = engine::KeptStorage<UIDragObject, 4>;

// Minimum first, then maximum: well defined even when a designer swapped the bounds.
float clampTo(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}
}  // namespace

void* UIDragObject::operator new(std::size_t size) {
    return DragStorage::take(size);
}

void UIDragObject::operator delete(void* p, std::size_t size) noexcept {
    DragStorage::give(p, size);
}

void UIDragObject::bind(engine::TypeBuilder<UIDragObject>& t) {
    t.field("UseOffset", &UIDragObject::UseOffset);
    t.field("offset", &UIDragObject::offset);
    t.field("isClamped", &UIDragObject::isClamped);
    t.field("clampType", &UIDragObject::clampType);
    t.field("Min_X", &UIDragObject::Min_X);
    t.field("Max_X", &UIDragObject::Max_X);
    t.field("Min_Y", &UIDragObject::Min_Y);
    t.field("Max_Y", &UIDragObject::Max_Y);
}

void UIDragObject::onDrag(const engine::PointerEvent& e) {
    const auto* collider = getComponent<engine::Collider2D>();
    if (!collider || !collider->enabled()) return;
    engine::Vec3 p = engine::Camera::mainView(world()).screenToWorld(e.screen);
    if (UseOffset) {
        p.x += offset.x;
        p.y += offset.y;
    }
    transform().setPosition({p.x, p.y, transform().position().z});
    // Physics runs between the pointer and update(): clamp now so triggers see where the tool stays.
    if (isClamped) applyClamp();
}

namespace {
class EnabledDragObjects : public engine::WorldSystem {
public:
    explicit EnabledDragObjects(engine::World&) { list.reserve(8); }
    std::vector<engine::ComponentRef<UIDragObject>> list;
    bool spareMade = false;  // see UIDragObject::awake
};
}  // namespace

const std::vector<engine::ComponentRef<UIDragObject>>& UIDragObject::enabledIn(engine::World& world) {
    return world.system<EnabledDragObjects>().list;
}

void UIDragObject::awake() {
    // A world's first tool wakes as its level starts, before play takes the spare.
    EnabledDragObjects& drags = world().system<EnabledDragObjects>();
    if (drags.spareMade) return;
    drags.spareMade = true;
    DragStorage::makeAhead(1);
}

void UIDragObject::onEnable() {
    world().system<EnabledDragObjects>().list.emplace_back(this);
}

void UIDragObject::onDisable() {
    std::erase(world().system<EnabledDragObjects>().list, engine::ComponentRef<UIDragObject>(this));
}

void UIDragObject::update() {
    if (isClamped) applyClamp();
}

void UIDragObject::applyClamp() {
    const engine::Vec3 was = transform().localPosition();
    engine::Vec3 p = was;
    if (clampType == ClampType::X || clampType == ClampType::XY) p.x = clampTo(p.x, Min_X, Max_X);
    if (clampType == ClampType::Y || clampType == ClampType::XY) p.y = clampTo(p.y, Min_Y, Max_Y);
    p.z = 0.0f;
    // Untouched transforms stay out of the physics system's moved list.
    if (!(p == was)) transform().setLocalPosition(p);
}

}  // namespace gameplay
