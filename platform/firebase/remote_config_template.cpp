/*
 * Reads a Remote Config template from JSON and works out the values one device is served. Parsing
 * collects conditions first, then top-level parameters, then those in groups; a faulty entry adds
 * a message to `errors` and is left out while the rest is kept. serveRemoteConfig then evaluates
 * the conditions for the device, starts from the default values and lets the first matching
 * condition of each parameter replace or remove its default.
 */
#include "platform/firebase/remote_config_template.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/firebase/remote_config_condition.h"
#include "platform/runtime/config_file.h"

namespace snipwell {

namespace {

using nlohmann::json;

constexpr size_t kMaxKeyLength = 256;
constexpr size_t kMaxParameters = 3000;

bool isNumber(const std::string& s) {
    // strtod consumes nothing from an empty text, so the end check below would take it for a
    // number.
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    // The whole text has to be consumed: "12abc" stops after "12" and is refused.
    return end == s.c_str() + s.size();
}

// One default or conditional value; false when it may not be served. `out` stays empty for
// "useInAppDefault".
bool readValue(const json& dv, const std::string& at, const std::string& type, std::optional<std::string>& out,
               std::vector<std::string>& errors) {
    if (!dv.is_object()) {
        errors.push_back(at + ": expected an object with a value or useInAppDefault");
        return false;
    }
    if (const auto in = dv.find("useInAppDefault"); in != dv.end()) {
        if (!in->is_boolean()) {
            errors.push_back(at + ".useInAppDefault: expected true or false");
            return false;
        }
        return true;
    }
    const auto v = dv.find("value");
    if (v == dv.end() || !v->is_string()) {
        errors.push_back(at + ".value: expected a text (template values are texts)");
        return false;
    }
    const std::string value = v->get<std::string>();
    // STRING and the unspecified type take any text. A value that passes the check is still kept
    // as text, so the NUMBER "1.50" is served as "1.50".
    bool fits = true;
    if (type == "BOOLEAN")
        fits = value == "true" || value == "false";
    else if (type == "NUMBER")
        fits = isNumber(value);
    else if (type == "JSON")
        fits = !json::parse(value, nullptr, false).is_discarded();
    if (!fits) {
        errors.push_back(at + ": value \"" + value + "\" is not a valid " + type);
        return false;
    }
    out = value;
    return true;
}

// `seen` is shared by the calls for the top level and for each group, so both the duplicate check
// and the parameter limit apply to the template as a whole.
void readParameters(const json& parameters, const std::string& where, RemoteConfigTemplate& out,
                    std::set<std::string>& seen, std::vector<std::string>& errors) {
    if (!parameters.is_object()) {
        errors.push_back(where + ": expected an object of parameters");
        return;
    }
    for (const auto& [key, p] : parameters.items()) {
        const std::string at = where + "." + key;
        if (key.empty() || key.size() > kMaxKeyLength) {
            errors.push_back(at + ": a key must have 1 to 256 characters");
            continue;
        }
        // Returns instead of going on: `seen` never shrinks, so each further key in this object
        // would only repeat the message.
        if (seen.size() >= kMaxParameters) {
            errors.push_back(at + ": more than 3000 parameters");
            return;
        }
        if (!p.is_object()) {
            errors.push_back(at + ": expected an object with a defaultValue");
            continue;
        }
        std::string type = "STRING";
        if (const auto t = p.find("valueType"); t != p.end()) {
            if (!t->is_string()) {
                errors.push_back(at + ".valueType: expected a text");
                continue;
            }
            type = t->get<std::string>();
        }
        if (type != "BOOLEAN" && type != "NUMBER" && type != "JSON" && type != "STRING" &&
            type != "PARAMETER_VALUE_TYPE_UNSPECIFIED") {
            errors.push_back(at + ".valueType: unknown type \"" + type + "\"");
            continue;
        }
        const auto dv = p.find("defaultValue");
        if (dv == p.end() || !dv->is_object()) {
            errors.push_back(at + ": missing defaultValue");
            continue;
        }
        std::optional<std::string> value;
        if (!readValue(*dv, at + ".defaultValue", type, value, errors)) continue;
        // A key is claimed only once its default value has been accepted, so a faulty first
        // definition does not block a sound one in a later group. A refused duplicate also loses
        // its conditional values.
        if (!seen.insert(key).second) {
            errors.push_back(at + ": defined twice; the first definition is served");
            continue;
        }
        // With useInAppDefault the key gets no entry here, yet a conditional value below can still
        // serve it.
        if (value) out.values[key] = *value;
        const auto cv = p.find("conditionalValues");
        if (cv == p.end()) continue;
        if (!cv->is_object()) {
            errors.push_back(at + ".conditionalValues: expected an object by condition name");
            continue;
        }
        for (const auto& item : cv->items()) {
            // Named, not bound: clang 14 cannot capture a structured binding in the lambda below.
            const std::string& condition = item.key();
            const json& v = item.value();
            const std::string cat = at + ".conditionalValues." + condition;
            // Relies on the conditions having been read already; a condition that was refused
            // there counts as unknown here.
            const bool known = std::any_of(out.conditions.begin(), out.conditions.end(),
                                           [&](const RemoteConfigCondition& c) { return c.name == condition; });
            if (!known) {
                errors.push_back(cat + ": no condition of that name");
                continue;
            }
            std::optional<std::string> served;
            // An empty `served` is stored on purpose: it means that this condition, when it
            // matches, takes the key out of the served values, which differs from having no entry.
            // A faulty conditional value is dropped alone, and the parameter keeps its default and
            // its other conditions.
            if (readValue(v, cat, type, served, errors)) out.conditionalValues[key][condition] = served;
        }
    }
}

void readConditions(const json& conditions, RemoteConfigTemplate& out, std::vector<std::string>& errors) {
    if (!conditions.is_array()) {
        errors.push_back("conditions: expected a list");
        return;
    }
    for (size_t i = 0; i < conditions.size(); ++i) {
        const json& c = conditions[i];
        const std::string at = "conditions[" + std::to_string(i) + "]";
        // end() only stands in when the entry is not an object; the test below checks is_object()
        // first, so neither iterator is dereferenced then.
        const auto name = c.is_object() ? c.find("name") : c.end();
        const auto expression = c.is_object() ? c.find("expression") : c.end();
        if (!c.is_object() || name == c.end() || !name->is_string() || name->get<std::string>().empty() ||
            expression == c.end() || !expression->is_string()) {
            errors.push_back(at + ": expected an object with a name and an expression");
            continue;
        }
        const std::string n = name->get<std::string>();
        if (std::any_of(out.conditions.begin(), out.conditions.end(),
                        [&](const RemoteConfigCondition& k) { return k.name == n; })) {
            errors.push_back(at + ": the name \"" + n + "\" is used twice; the first one counts");
            continue;
        }
        // The list's order is kept because it sets the priority when values are served. The
        // expression is not checked here; a faulty one shows up in serveRemoteConfig.
        out.conditions.push_back({n, expression->get<std::string>()});
    }
}

}  // namespace

RemoteConfigTemplate parseRemoteConfigTemplate(std::string_view text, std::vector<std::string>& errors) {
    RemoteConfigTemplate out;
    std::set<std::string> seen;
    // With exceptions turned off, malformed text comes back as a discarded value instead of
    // throwing.
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        errors.push_back(root.is_discarded() ? "not valid JSON" : "expected a JSON object");
        return out;
    }
    // Conditions have to be read before any parameters, or each conditional value would be refused
    // as naming an unknown condition.
    if (const auto c = root.find("conditions"); c != root.end()) readConditions(*c, out, errors);
    // Top-level parameters go before the groups, so a key defined in both places keeps its
    // top-level definition.
    if (const auto p = root.find("parameters"); p != root.end()) readParameters(*p, "parameters", out, seen, errors);
    if (const auto g = root.find("parameterGroups"); g != root.end()) {
        if (!g->is_object()) {
            errors.push_back("parameterGroups: expected an object");
        } else {
            for (const auto& [name, group] : g->items()) {
                const auto gp = group.is_object() ? group.find("parameters") : group.end();
                if (!group.is_object() || gp == group.end()) {
                    errors.push_back("parameterGroups." + name + ": expected an object with parameters");
                    continue;
                }
                readParameters(*gp, "parameterGroups." + name + ".parameters", out, seen, errors);
            }
        }
    }
    return out;
}

std::map<std::string, std::string> serveRemoteConfig(
    const RemoteConfigTemplate& t, const RemoteConfigDevice& device,
    const std::function<void(const RemoteConfigCondition&, const std::string& why)>& unevaluable) {
    std::set<std::string> matching;
    // Each condition is evaluated once, however many parameters use it. One that cannot be
    // evaluated is reported through `unevaluable`, when that is set, and then counts as not
    // matching.
    for (const auto& c : t.conditions) {
        std::string why;
        const std::optional<bool> result = evaluateCondition(c.expression, device, why);
        if (!result && unevaluable) unevaluable(c, why);
        if (result.value_or(false)) matching.insert(c.name);
    }
    std::map<std::string, std::string> served = t.values;
    for (const auto& [key, byCondition] : t.conditionalValues) {
        // Walks the template's condition list, so its order decides and not the order inside the
        // parameter. With A listed before B, both matching, a default of "1", "2" for A and "3"
        // for B, the device gets "2"; if the parameter has no entry for A, it gets "3".
        for (const auto& c : t.conditions) {
            if (!matching.count(c.name)) continue;
            const auto v = byCondition.find(c.name);
            if (v == byCondition.end()) continue;
            // An empty value removes the key even when a default was set, so the served map says
            // nothing about it.
            if (v->second)
                served[key] = *v->second;
            else
                served.erase(key);
            // Without this a later matching condition would overwrite the one with priority.
            break;
        }
    }
    return served;
}

RemoteConfigTemplate loadRemoteConfigTemplate(const std::filesystem::path& file, std::vector<std::string>& errors) {
    return loadConfigFile<RemoteConfigTemplate>(file, errors, parseRemoteConfigTemplate);
}

}  // namespace snipwell
