/*
 * Gives the Probe test component its reflected names and the methods that tests call through them.
 * bind() lists fields and methods by name, registerProbe() makes the type known to a registry, and
 * the Ping methods log their name and argument as text that a test can compare.
 */
#include "support/probe.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_registry.h"

namespace testing_support {

std::vector<std::string>& Probe::journal() {
    // Built on first use and shared by all probes, so entries stay from one test to the next until
    // someone clears them.
    static std::vector<std::string> j;
    return j;
}

std::string& Probe::nextLabel() {
    static std::string l = "probe";
    return l;
}

void Probe::bind(engine::TypeBuilder<Probe>& t) {
    t.field("label", &Probe::label);
    t.field("number", &Probe::number);
    t.field("speed", &Probe::speed);
    t.field("flag", &Probe::flag);
    t.field("target", &Probe::target);
    t.field("targets", &Probe::targets);
    t.field("onPing", &Probe::onPing);
    t.field("effect", &Probe::effect);
    t.field("logUpdates", &Probe::logUpdates);
    t.messageField("message", &Probe::message);
    t.invokeField("later", &Probe::later);
    t.method("Ping", &Probe::Ping);
    t.method("PingInt", &Probe::PingInt);
    t.method("PingFloat", &Probe::PingFloat);
    t.method("PingString", &Probe::PingString);
    t.method("PingBool", &Probe::PingBool);
    t.method("PingObject", &Probe::PingObject);
    t.method("FirePing", &Probe::FirePing);
}

void Probe::Ping() { log("Ping"); }
void Probe::PingInt(int v) { log("PingInt(" + std::to_string(v) + ")"); }
// std::to_string prints a float with six decimals, so 1.5 is logged as "PingFloat(1.500000)".
void Probe::PingFloat(float v) { log("PingFloat(" + std::to_string(v) + ")"); }
void Probe::PingString(std::string v) { log("PingString(" + v + ")"); }
void Probe::PingBool(bool v) { log(std::string("PingBool(") + (v ? "true" : "false") + ")"); }
// A null object is allowed and logged as "PingObject(null)".
void Probe::PingObject(engine::GameObject* o) { log("PingObject(" + (o ? o->name() : std::string("null")) + ")"); }

void registerProbe(engine::TypeRegistry& registry) { registry.add<Probe>("Probe"); }

}  // namespace testing_support
