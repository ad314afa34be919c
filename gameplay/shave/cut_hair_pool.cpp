/*
 * Recycles the bits shown when hairs are cut, keeping one Kind per template name. A cut enters
 * through showFor, which finds or adds the pool on the hair's parent; show then reuses a hidden
 * bit or has make produce one. The first bit of a kind is instantiated from the prefab and its
 * local place recorded, and later bits are copied from it and positioned from that record. A bit
 * returns to the pool simply by being deactivated, so nothing has to hand it back.
 */
#include "gameplay/shave/cut_hair_pool.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_builder.h"
#include "engine/scene/prefab.h"

namespace gameplay {

void CutHairPool::bind(engine::TypeBuilder<CutHairPool>& t) {
    t.field("Template", &CutHairPool::Template);
    t.field("Prepare", &CutHairPool::Prepare);
}

void CutHairPool::start() {
    // The sign test has to come before the cast below: a negative Prepare turned into size_t would
    // ask for an enormous reserve.
    if (!Template.valid() || Prepare <= 0) return;
    Kind& kind = kindOf(Template);
    const auto wanted = static_cast<size_t>(Prepare);
    kind.bits.reserve(wanted);
    gameObject().reserveChildren(gameObject().childCount() + wanted);
    // Bits that already exist count towards the goal: with Prepare at 8 and 3 made by earlier
    // cuts, 5 more are built.
    while (kind.bits.size() < wanted)
        if (!make(Template, nullptr, kind)) return;  // a broken template: the console said so once
}

engine::GameObject* CutHairPool::showFor(const engine::Prefab& prefab, engine::GameObject& hair) {
    engine::GameObject* layer = hair.parent();
    if (!layer) return engine::instantiate(hair.world(), prefab, &hair);
    auto* pool = layer->getComponent<CutHairPool>();
    if (!pool) pool = layer->addComponent<CutHairPool>();
    if (!pool) return engine::instantiate(hair.world(), prefab, &hair);
    return pool->show(prefab, hair);
}

CutHairPool::Kind& CutHairPool::kindOf(const engine::Prefab& prefab) {
    // Templates are told apart by name alone. The returned reference points into kinds_, so it
    // must not be kept across a call that may add another kind.
    for (Kind& k : kinds_)
        if (k.templateName == prefab.name()) return k;
    Kind& k = kinds_.emplace_back();
    k.templateName = prefab.name();
    return k;
}

// The hair must be a child of this pool's object, because place copies local values between the
// two; showFor ensures it by picking the pool from the hair's parent.
engine::GameObject* CutHairPool::show(const engine::Prefab& prefab, engine::GameObject& hair) {
    Kind& kind = kindOf(prefab);
    const size_t n = kind.bits.size();
    for (size_t i = 0; i < n; ++i) {
        // The search wraps round: with 4 bits and next at 3 it tries 3, 0, 1, 2. With no bits the
        // loop body never runs, so there is no modulo by zero.
        const size_t at = (kind.next + i) % n;
        engine::GameObject* bit = kind.bits[at].get();
        // A bit moved under another parent is passed over too, since its local place would no
        // longer be measured in the hair's space.
        if (!bit || bit->activeSelf() || bit->isBeingDestroyed() || bit->parent() != &gameObject()) continue;
        kind.next = (at + 1) % n;
        place(*bit, hair, kind);
        // Activation comes after placing because CutHairFall::onEnable takes the current position
        // as the start of its fall.
        bit->setActive(true);
        return bit;
    }
    return make(prefab, &hair, kind);
}

engine::GameObject* CutHairPool::make(const engine::Prefab& prefab, engine::GameObject* hair, Kind& kind) {
    engine::GameObject* bit = copyOfSource(kind);
    if (bit) {
        if (hair) {
            place(*bit, *hair, kind);
            bit->setActive(true);
        }
    } else {
        // Built under the hair, as a fresh copy would be, so it starts where the template puts it;
        // then moved to the pool keeping that place. One built ahead waits hidden.
        bit = engine::instantiate(world(), prefab, hair ? hair : &gameObject());
        if (!bit) return nullptr;
        // The local place is read before setParent below, which rewrites the local values to keep
        // the bit where it stands in the world.
        kind.source = engine::ObjectRef(bit);
        kind.placeKnown = true;
        const engine::Transform& t = bit->transform();
        kind.position = t.localPosition();
        kind.euler = t.localEulerAngles();
        kind.scale = t.localScale();
        if (hair)
            bit->setParent(&gameObject(), true);
        else
            bit->setActive(false);
    }
    // Filling an emptied slot first keeps the list from growing when bits are destroyed and
    // replaced.
    for (engine::ObjectRef& slot : kind.bits)
        if (!slot.get()) {  // a bit destroyed by someone else
            slot = engine::ObjectRef(bit);
            return bit;
        }
    kind.bits.emplace_back(bit);
    return bit;
}

engine::GameObject* CutHairPool::copyOfSource(Kind& kind) {
    const engine::GameObject* source = kind.source.get();
    // Null sends make back to the prefab, and the bit built there becomes the new source.
    if (!source || source->isBeingDestroyed() || !kind.placeKnown) return nullptr;
    engine::GameObject* bit = engine::copyObject(*source, gameObject(), false);
    if (!bit) return nullptr;
    // The source may have fallen since; a copy starts where the template puts it.
    engine::Transform& t = bit->transform();
    t.setLocalPosition(kind.position);
    t.setLocalEulerAngles(kind.euler);
    t.setLocalScale(kind.scale);
    return bit;
}

void CutHairPool::place(engine::GameObject& bit, const engine::GameObject& hair, const Kind& kind) {
    // The hair and the bit share a parent: the bit's local place is the template's within the hair.
    const engine::Transform& h = hair.transform();
    engine::Transform& t = bit.transform();
    const engine::Vec3 s = h.localScale();
    // Scales multiply and angles add per axis: a hair at scale 2 and 30 degrees with a template at
    // 0.5 and 15 gives 1 and 45.
    t.setLocalScale({s.x * kind.scale.x, s.y * kind.scale.y, s.z * kind.scale.z});
    t.setLocalEulerAngles(h.localEulerAngles() + kind.euler);
    // With no offset the bit sits on the hair's own origin, so the local position can be copied
    // without a trip through world space.
    if (kind.position == engine::Vec3{})
        t.setLocalPosition(h.localPosition());
    else
        t.setPosition(h.transformPoint(kind.position));
}

// Slots whose bit has been destroyed read as null and are not counted.
size_t CutHairPool::size() const {
    size_t n = 0;
    for (const Kind& k : kinds_)
        for (const engine::ObjectRef& b : k.bits)
            if (b.get()) ++n;
    return n;
}

}  // namespace gameplay
