/*
 * Stores a list of calls with constant arguments and runs them in order. Calls come from code
 * through add and addSetActive, or from scene JSON through the codec, which checks the shape at
 * once and defers the lookup of targets and methods until the objects exist. The list sits behind
 * a shared pointer: invoke holds it while running, and every change to an existing list goes
 * through editable, which copies it when someone else holds it. A null method marks a SetActive
 * call on the object itself.
 */
#include "engine/reflect/bound_event.h"

#include "engine/base/console.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_registry.h"

namespace engine {

namespace {
constexpr std::string_view kSetActive = "SetActive";

// Reads the constant argument of a call to `kind`; object arguments resolve at once (every object
// of the scene exists when bound events are resolved).
bool readArg(const nlohmann::json* j, ArgKind kind, Arg& out, ReadContext& ctx) {
    ReadContext::Scope s(ctx, ".arg");
    // A missing "arg" and an explicit null count as the same thing: right for a method without
    // argument, an empty reference for an object, an error for the other kinds.
    const bool absent = !j || j->is_null();
    switch (kind) {
        case ArgKind::None:
            if (!absent) return ctx.fail("the method takes no argument");
            out = std::monostate{};
            return true;
        case ArgKind::Int:
            if (absent || !j->is_number_integer()) return ctx.fail("the method takes an int");
            out = j->get<int>();
            return true;
        case ArgKind::Float:
            // Whole numbers pass here, so 2 is read as 2.0f; the int case above refuses 2.0.
            if (absent || !j->is_number()) return ctx.fail("the method takes a float");
            out = j->get<float>();
            return true;
        case ArgKind::String:
            if (absent || !j->is_string()) return ctx.fail("the method takes a string");
            out = j->get<std::string>();
            return true;
        case ArgKind::Bool:
            if (absent || !j->is_boolean()) return ctx.fail("the method takes a bool");
            out = j->get<bool>();
            return true;
        case ArgKind::Object: {
            if (absent) {
                out = ObjectRef{};
                return true;
            }
            if (!j->is_string()) return ctx.fail("the method takes a scene object path");
            GameObject* o = resolveReference(j->get<std::string>(), ctx);
            out = ObjectRef(o);
            // A path that resolves to nothing fails the read, unlike an absent argument, which is
            // a valid empty reference.
            return o != nullptr;
        }
    }
    return false;
}
}  // namespace

void BoundEvent::invoke() const {
    // Held, not copied: a call may change, clear or even destroy this very event.
    const std::shared_ptr<const std::vector<BoundCall>> calls = calls_;
    if (!calls) return;
    // Copied to a local because a call may destroy this event; from the first call on, the loop
    // must not touch any member.
    World* const world = world_;
    for (const BoundCall& call : *calls) {
        if (call.methodName.empty()) continue;  // its target lies in content not built yet
        // std::get needs a bool in the argument: addSetActive stores one, and the codec reads this
        // kind of call with ArgKind::Bool.
        if (!call.method) {
            if (GameObject* target = call.target.get())
                target->setActive(std::get<bool>(call.arg));
            else if (world)
                world->console().error("bound call SetActive: its target object no longer exists");
            continue;
        }
        Component* c = call.component.get();
        if (!c) {
            if (world)
                world->console().error("bound call " + call.methodName + ": its target component no longer exists");
            continue;
        }
        call.method->call(*c, call.arg);
    }
}

// The reference is good only until the event is next changed or cleared, since either may release
// the list behind it.
const std::vector<BoundCall>& BoundEvent::calls() const {
    static const std::vector<BoundCall> none;
    return calls_ ? *calls_ : none;
}

// Every change to the list's content must go through here. During an invoke the count is 2 (event
// and invoke), so the first change makes a copy and the running loop keeps its old list; a second
// change in the same call finds a count of 1 and edits that copy directly.
std::vector<BoundCall>& BoundEvent::editable() {
    if (!calls_)
        calls_ = std::make_shared<std::vector<BoundCall>>();
    else if (calls_.use_count() > 1)
        calls_ = std::make_shared<std::vector<BoundCall>>(*calls_);
    return *calls_;
}

bool BoundEvent::add(Component& component, const std::string& method, Arg arg) {
    world_ = &component.world();
    const MethodInfo* m = component.type().findMethod(method);
    // The kinds must match exactly, with no conversion, because invoke passes the stored argument
    // on unchecked. The default argument fits only a method that takes none.
    if (!m || m->arg != argKind(arg)) {
        component.world().console().error(
            "bound call: " + component.type().name() +
            (m ? "." + method + " takes " + std::string(argKindName(m->arg)) : " has no method '" + method + "'"));
        return false;
    }
    editable().push_back({ObjectRef(component.gameObject()), AnyComponentRef(&component), m, method, std::move(arg)});
    return true;
}

void BoundEvent::remove(Component& component, const std::string& method) {
    // Returns before editable, which would otherwise allocate a list for an event that has none.
    if (empty()) return;
    const AnyComponentRef ref(&component);
    // Both component and name must match, so duplicates of the call all go, while the same method
    // on another component stays.
    std::erase_if(editable(), [&](const BoundCall& c) { return c.component == ref && c.methodName == method; });
}

void BoundEvent::addSetActive(GameObject& target, bool active) {
    world_ = &target.world();
    // The name must not be empty even though the method is null, as invoke skips calls without a
    // name.
    editable().push_back({ObjectRef(target), {}, nullptr, std::string(kSetActive), active});
}

bool FieldCodec<BoundEvent>::read(const nlohmann::json& j, BoundEvent& out, ReadContext& ctx) {
    if (!j.is_array()) return ctx.fail("expected a list of calls, got " + jsonTypeName(j));
    // Each call keeps a copy of its definition until the scene resolves.
    if (!ctx.spend(j.size() * sizeof(BoundCall) + approximateBytes(j))) return false;
    out.world_ = &ctx.world();
    // A list of its own: the calls resolve into it once every object exists.
    out.calls_ = std::make_shared<std::vector<BoundCall>>(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        ReadContext::Scope s(ctx, "[" + std::to_string(i) + "]");
        const nlohmann::json& c = j[i];
        // Presence is tested before each lookup because indexing a const JSON object with a
        // missing key is undefined.
        if (!c.is_object() || !c.contains("target") || !c["target"].is_string() || !c.contains("method") ||
            !c["method"].is_string())
            return ctx.fail("a call needs \"target\" (an object path) and \"method\"");
        // Refusing unknown keys turns a misspelling such as "args" into a load error instead of a
        // call that silently lacks its argument.
        for (auto it = c.begin(); it != c.end(); ++it)
            if (it.key() != "target" && it.key() != "component" && it.key() != "method" && it.key() != "arg")
                return ctx.fail("unknown key '" + it.key() + "' in a call");
        if (c.contains("component") && !c["component"].is_string())
            return ctx.fail("\"component\" must be a type name");
        // A raw pointer into the list, stable because the vector got its full size above. Until
        // the deferred step has run, the list must not grow or be released.
        BoundCall* call = &(*out.calls_)[i];
        ctx.defer([call, c](ReadContext& rc) {
            GameObject* target = resolveReference(c["target"].get<std::string>(), rc);
            if (!target) return false;
            call->target = ObjectRef(target);
            // Set only once the target is found: a call whose target did not resolve keeps an
            // empty name, which invoke skips.
            call->methodName = c["method"].get<std::string>();
            const nlohmann::json* arg = c.contains("arg") ? &c["arg"] : nullptr;
            if (!c.contains("component")) {
                // The method pointer stays null on this path, which is how invoke recognises
                // SetActive.
                if (call->methodName != kSetActive)
                    return rc.fail("a call without \"component\" can only be SetActive, not '" + call->methodName +
                                   "'");
                return readArg(arg, ArgKind::Bool, call->arg, rc);
            }
            const std::string typeName = c["component"].get<std::string>();
            const ComponentType* type = rc.registry().find(typeName);
            if (!type) return rc.fail("unknown component type '" + typeName + "'");
            Component* comp = nullptr;
            // Types are compared by identity, and the first match wins: with two components of the
            // same type on the target, the call goes to the earlier one.
            for (const auto& cc : target->components())
                if (&cc->type() == type) {
                    comp = cc.get();
                    break;
                }
            if (!comp) return rc.fail("object '" + target->path() + "' has no " + typeName + " component");
            call->method = type->findMethod(call->methodName);
            if (!call->method) return rc.fail(typeName + " has no method '" + call->methodName + "'");
            call->component = AnyComponentRef(comp);
            // The method's declared kind decides how the JSON is read, so the stored argument
            // already has the type the method expects when invoke passes it on.
            return readArg(arg, call->method->arg, call->arg, rc);
        });
    }
    return true;
}

}  // namespace engine
