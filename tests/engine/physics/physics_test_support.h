/*
 * Turns trigger notifications into lines of text that a test can compare with an expected list.
 * Both recorder types append to the one journal held by TriggerRecorder, so the lines keep the
 * order of delivery across objects and types. A test registers the types with its world, clears
 * the journal, builds objects with makeBox() and gives the moving one a body, then runs frames and
 * reads the journal.
 */
#pragma once
// Shared by the physics tests: a component that journals trigger hooks (and can react to them the
// way game code does), and helpers that build colliders.

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/reflect/type_builder.h"
#include "engine/reflect/type_registry.h"

namespace physics_test {

class TriggerRecorder : public engine::Component {
public:
    enum class Reaction { None, DeactivateSelf, DeactivateOther, DestroyOther, DisableOther, Throw };

    /// Entries read "<frame> <label>.<enter|stay|exit>(<other object>)".
    static std::vector<std::string>& journal() {
        // Static storage lasts as long as the process and is shared by all worlds, so each test
        // has to clear it before it starts.
        static std::vector<std::string> j;
        return j;
    }
    // Only the label can be set from scene text; onEnter has to be set in code.
    static void bind(engine::TypeBuilder<TriggerRecorder>& t) { t.field("label", &TriggerRecorder::label); }

    std::string label;
    Reaction onEnter = Reaction::None;

    void onTriggerEnter2D(engine::Collider2D& other) override {
        // Logged before reacting, so the enter is in the journal even if the reaction throws, and
        // ahead of any exit that the reaction sets off at once.
        log("enter", other);
        react(other);
    }
    void onTriggerStay2D(engine::Collider2D& other) override { log("stay", other); }
    void onTriggerExit2D(engine::Collider2D& other) override { log("exit", other); }

private:
    void log(const char* what, const engine::Collider2D& other) {
        // The label tells apart several recorders on one object, while the part in brackets is the
        // other object's own name.
        journal().push_back(std::to_string(world().time().frameCount) + " " + label + "." + what + "(" +
                            other.gameObject().name() + ")");
    }
    void react(engine::Collider2D& other) {
        switch (onEnter) {
            case Reaction::None:
                break;
            case Reaction::DeactivateSelf:
                // Deactivating or disabling ends pairs at once, inside this hook; the destroy()
                // below takes effect only at the end of the frame.
                gameObject().setActive(false);
                break;
            case Reaction::DeactivateOther:
                other.gameObject().setActive(false);
                break;
            case Reaction::DestroyOther:
                other.gameObject().destroy();
                break;
            case Reaction::DisableOther:
                other.setEnabled(false);
                break;
            case Reaction::Throw:
                throw std::runtime_error("snapped");
        }
    }
};

/// Journals enters and exits in the same form but leaves stays alone, like most game components.
class EnterExitRecorder : public engine::Component {
public:
    static void bind(engine::TypeBuilder<EnterExitRecorder>& t) { t.field("label", &EnterExitRecorder::label); }
    std::string label;
    // With no override for stay, this type does not count as a stay listener, which the trigger
    // tests rely on.
    void onTriggerEnter2D(engine::Collider2D& other) override { log("enter", other); }
    void onTriggerExit2D(engine::Collider2D& other) override { log("exit", other); }

private:
    void log(const char* what, const engine::Collider2D& other) {
        TriggerRecorder::journal().push_back(std::to_string(world().time().frameCount) + " " + label + "." + what +
                                             "(" + other.gameObject().name() + ")");
    }
};

inline void registerTriggerRecorder(engine::TypeRegistry& registry) {
    registry.add<TriggerRecorder>("TriggerRecorder");
    registry.add<EnterExitRecorder>("EnterExitRecorder");
}

/// An object with a box collider and a recorder labelled with the object's name.
inline engine::GameObject& makeBox(engine::World& world, const std::string& name, engine::Vec2 position,
                                   engine::Vec2 size, bool trigger, engine::GameObject* parent = nullptr) {
    engine::GameObject& o = world.createObject(name, parent);
    // The position is local, so under a parent it is subject to the parent's scale and rotation.
    o.transform().setLocalPosition({position.x, position.y, 0.0f});
    auto& box = *o.addComponent<engine::BoxCollider2D>();
    box.size = size;
    box.isTrigger = trigger;
    // The fields were written directly after the collider was added, so it has to be told that its
    // shape and trigger state changed.
    box.shapeChanged();
    o.addComponent<TriggerRecorder>()->label = name;
    return o;
}

inline engine::Rigidbody2D& addKinematicBody(engine::GameObject& o) {
    auto& rb = *o.addComponent<engine::Rigidbody2D>();
    // A new body is dynamic and would fall under gravity; a kinematic one stays where the test
    // puts it.
    rb.setBodyType(engine::BodyType2D::Kinematic);
    return rb;
}

}  // namespace physics_test
