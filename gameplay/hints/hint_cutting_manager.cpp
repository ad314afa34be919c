/*
 * Shows and clears hint pop-ups by switching scene objects active or inactive. Both public calls
 * find their objects through two lookup helpers that turn an index out of range into null, so a
 * null test covers every missing object. ShowItem leaves earlier pictures on, so a caller that
 * wants a single hint calls OffItems first.
 */
#include "gameplay/hints/hint_cutting_manager.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"

namespace gameplay {

namespace {
constexpr size_t kPanel = 0;
constexpr size_t kPictureParent = 3;

engine::GameObject* entry(const std::vector<engine::ObjectRef>& list, size_t index) {
    return index < list.size() ? list[index].get() : nullptr;
}

// GameObject::child() reports a bad index; a hint with no picture is silent.
engine::GameObject* picture(engine::GameObject& parent, int index) {
    if (index < 0 || static_cast<size_t>(index) >= parent.childCount()) return nullptr;
    return parent.child(static_cast<size_t>(index));
}
}  // namespace

void HintCuttingManager::bind(engine::TypeBuilder<HintCuttingManager>& t) {
    t.field("PopUps", &HintCuttingManager::PopUps);
    t.method("ShowItem", &HintCuttingManager::ShowItem);
    t.method("OffItems", &HintCuttingManager::OffItems);
}

void HintCuttingManager::onEnable() {
    Instance = this;
}

void HintCuttingManager::ShowItem(int i) {
    engine::GameObject* parent = entry(PopUps, kPictureParent);
    if (!parent) return;
    engine::GameObject* shown = picture(*parent, i);
    // Leaving before anything is activated keeps an empty panel from appearing for an index
    // without a picture.
    if (!shown) return;
    shown->setActive(true);
    // OffItems hides the pictures' parent with the other entries; a hint must be visible.
    parent->setActive(true);
    if (engine::GameObject* panel = entry(PopUps, kPanel)) panel->setActive(true);
}

void HintCuttingManager::OffItems() {
    for (const engine::ObjectRef& ref : PopUps) {
        engine::GameObject* o = ref.get();
        if (!o) return;
        o->setActive(false);
    }
    engine::GameObject* parent = entry(PopUps, kPictureParent);
    if (!parent) return;
    // Hiding the parent is not enough: each picture keeps its own active flag and would reappear
    // when ShowItem activates the parent again.
    for (int i = 0; i < kPictures; ++i) {
        engine::GameObject* p = picture(*parent, i);
        if (!p) return;
        p->setActive(false);
    }
}

}  // namespace gameplay
