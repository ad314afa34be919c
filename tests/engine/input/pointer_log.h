#pragma once
// Test components for pointer input: PointerLog journals the pointer and focus hooks of its object
// ("Tool.down", "Tool.drag", "Tool.up", "Tool.click", "Tool.focus(false)") and, with `follow`, moves
// its object to the pointer on each drag, as a drag tool does.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/pointer_event.h"
#include "engine/reflect/type_builder.h"
#include "engine/reflect/type_registry.h"

namespace input_test {

class PointerLog : public engine::Component {
public:
    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }
    static void bind(engine::TypeBuilder<PointerLog>& t) {
        t.field("follow", &PointerLog::follow);
        t.method("Ping", &PointerLog::Ping);
    }

    bool follow = false;
    engine::Vec2 lastDelta;
    int drags = 0;

    void Ping() { log("Ping"); }
    void onPointerDown(const engine::PointerEvent&) override { log("down"); }
    void onPointerUp(const engine::PointerEvent&) override { log("up"); }
    void onPointerClick(const engine::PointerEvent&) override { log("click"); }
    void onDrag(const engine::PointerEvent& e) override {
        log("drag");
        ++drags;
        lastDelta = e.delta;
        if (follow) transform().setPosition({e.world.x, e.world.y, transform().position().z});
    }
    void onApplicationFocus(bool focused) override { log(focused ? "focus(true)" : "focus(false)"); }

private:
    void log(const std::string& what) { journal().push_back(gameObject().name() + "." + what); }
};

inline void registerPointerLog(engine::TypeRegistry& registry) {
    registry.add<PointerLog>("PointerLog");
}

}  // namespace input_test
