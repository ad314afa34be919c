/*
 * Reads a Remote Config template from JSON into a flat map of key to text value, checking it on
 * the way. Root parameters are read first, then those of each group, all through readParameters
 * into the same result. Problems are added to the caller's error list with the path of the entry,
 * and a bad entry is skipped while its neighbours are still read, so a result can be partly filled
 * even when errors were reported.
 */
#include "platform/firebase/remote_config_template.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/runtime/config_file.h"

namespace snipwell {

namespace {

using nlohmann::json;

constexpr size_t kMaxKeyLength = 256;
constexpr size_t kMaxParameters = 3000;

bool isNumber(const std::string& s) {
    // strtod consumes nothing from an empty text, which would pass the end test below. That test
    // rejects trailing characters: "1.5" fits, "1.5x" does not.
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

void readParameters(const json& parameters, const std::string& where, RemoteConfigTemplate& out,
                    std::vector<std::string>& errors) {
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
        // The result is shared by root and groups, so the limit covers their sum; entries that
        // were skipped do not count. Reaching it ends only the current object, and a later group
        // reports it again.
        if (out.values.size() >= kMaxParameters) {
            errors.push_back(at + ": more than 3000 parameters");
            return;
        }
        if (!p.is_object()) {
            errors.push_back(at + ": expected an object with a defaultValue");
            continue;
        }
        const auto dv = p.find("defaultValue");
        if (dv == p.end() || !dv->is_object()) {
            errors.push_back(at + ": missing defaultValue");
            continue;
        }
        // Such a parameter gets no entry in the result, which leaves the key without a template
        // value.
        if (const auto in = dv->find("useInAppDefault"); in != dv->end()) {
            if (!in->is_boolean()) errors.push_back(at + ".defaultValue.useInAppDefault: expected true or false");
            continue;
        }
        const auto v = dv->find("value");
        if (v == dv->end() || !v->is_string()) {
            errors.push_back(at + ".defaultValue.value: expected a text (template values are texts)");
            continue;
        }
        const std::string value = v->get<std::string>();
        std::string type = "STRING";
        if (const auto t = p.find("valueType"); t != p.end()) {
            if (!t->is_string()) {
                errors.push_back(at + ".valueType: expected a text");
                continue;
            }
            type = t->get<std::string>();
        }
        // The type only checks the text; what is stored stays a text. BOOLEAN takes exactly "true"
        // or "false", so "True" is reported and left out.
        bool fits = true;
        if (type == "BOOLEAN")
            fits = value == "true" || value == "false";
        else if (type == "NUMBER")
            fits = isNumber(value);
        else if (type == "JSON")
            fits = !json::parse(value, nullptr, false).is_discarded();
        else if (type != "STRING" && type != "PARAMETER_VALUE_TYPE_UNSPECIFIED") {
            errors.push_back(at + ".valueType: unknown type \"" + type + "\"");
            continue;
        }
        if (!fits) {
            errors.push_back(at + ": value \"" + value + "\" is not a valid " + type);
            continue;
        }
        // Keys within one parsed object are already unique, so a clash here is between root and a
        // group or between two groups. Root wins because it is read first; among groups the order
        // is by name, as json sorts its keys, so group "a" beats "b" wherever they stand in the
        // text.
        if (out.values.count(key)) {
            errors.push_back(at + ": defined twice; the first definition is served");
            continue;
        }
        out.values[key] = value;
    }
}

}  // namespace

RemoteConfigTemplate parseRemoteConfigTemplate(std::string_view text, std::vector<std::string>& errors) {
    RemoteConfigTemplate out;
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        errors.push_back(root.is_discarded() ? "not valid JSON" : "expected a JSON object");
        return out;
    }
    // Both sections are optional: "{}" gives an empty template and no error.
    if (const auto p = root.find("parameters"); p != root.end()) readParameters(*p, "parameters", out, errors);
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
                readParameters(*gp, "parameterGroups." + name + ".parameters", out, errors);
            }
        }
    }
    return out;
}

RemoteConfigTemplate loadRemoteConfigTemplate(const std::filesystem::path& file, std::vector<std::string>& errors) {
    return loadConfigFile<RemoteConfigTemplate>(file, errors, parseRemoteConfigTemplate);
}

}  // namespace snipwell
