#pragma once
// A component that records every hook and call it receives into a shared journal, for asserting
// the order in which the engine calls things.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/bound_event.h"
#include "engine/reflect/type_builder.h"
#include "engine/scene/prefab.h"

namespace testing_support {

class Probe : public engine::Component {
public:
    /// Every entry is "<label>.<hook>", e.g. "A.start" or "B.Ping(3)".
    static std::vector<std::string>& journal();
    static void bind(engine::TypeBuilder<Probe>& t);

    /// Label given to the next Probe constructed (so hooks that run inside addComponent carry it).
    static std::string& nextLabel();
    std::string label = nextLabel();
    int number = 0;
    float speed = 0.0f;
    bool flag = false;
    engine::ObjectRef target;
    std::vector<engine::ObjectRef> targets;
    engine::BoundEvent onPing;
    engine::Prefab effect;
    std::string message;  ///< names an upward message's method
    std::string later;    ///< names a method of its own to invoke
    int updates = 0;

    void Ping();
    void PingInt(int v);
    void PingFloat(float v);
    void PingString(std::string v);
    void PingBool(bool v);
    void PingObject(engine::GameObject* o);
    void FirePing() { onPing.invoke(); }
    /// Not registered: reachable only by typed invocation.
    void Unlisted() { log("Unlisted"); }

protected:
    void awake() override { log("awake"); }
    void onEnable() override { log("onEnable"); }
    void start() override { log("start"); }
    void update() override {
        ++updates;
        if (logUpdates) log("update");
    }
    void onDisable() override { log("onDisable"); }
    void onDestroy() override { log("onDestroy"); }

public:
    bool logUpdates = false;

private:
    void log(const std::string& what) { journal().push_back(label + "." + what); }
};

/// Registers Probe as "Probe".
void registerProbe(engine::TypeRegistry& registry);

}  // namespace testing_support
