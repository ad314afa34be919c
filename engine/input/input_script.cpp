/*
 * Turns the text of an input script into a list of timed events, or into one error and no events.
 * Loading reads the file and hands its text to the parser, which goes line by line: trim, skip
 * blanks and comments, check the JSON limits, parse, fill one event. Helpers return the reason a
 * line is malformed, empty meaning success, and the parser puts source and line number in front.
 * The first bad line ends the parse, so sorting by time happens only once every line was accepted.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/json_limits.h"
#include "engine/base/read_file.h"

namespace engine {

namespace {

using nlohmann::json;

// readEvent picks its branch by these names, and its last else takes whatever is left as "focus",
// so a name added here needs its own branch there.
constexpr std::array<std::string_view, 7> kActions = {"press", "move", "release", "click", "drag", "key", "focus"};
constexpr std::array<std::string_view, 3> kOtherKeys = {"at", "through", "seconds"};

bool isOneOf(std::string_view key, auto const& list) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

// Dropping '\r' at the end lets files with CRLF line ends parse the same, and makes their blank
// lines empty.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::string typeName(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        // Signed, unsigned and floating-point values are separate types in nlohmann but read the
        // same to a script's author.
        default:
            return "a number";
    }
}

bool readPixels(const json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    const double x = j[0].get<double>(), y = j[1].get<double>();
    // Checked as doubles, before the cast: 1e39 is a valid double but exceeds float's range of
    // about 3.4e38, and converting it would be undefined.
    if (!(std::fabs(x) <= kFloatMax && std::fabs(y) <= kFloatMax)) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

bool readPath(const json& j, std::string& out) {
    // An empty path is refused because in a ScriptPoint it means "use the pixels".
    if (!j.is_string() || j.get_ref<const std::string&>().empty()) return false;
    out = j.get<std::string>();
    return true;
}

/// Fills `e` from one parsed line; returns the reason it is malformed, or "".
std::string readEvent(const json& j, ScriptEvent& e) {
    if (!j.is_object()) return "expected a JSON object, got " + typeName(j);
    std::string action;
    // Looks at every key before any value, so a misspelled key is an error instead of being
    // silently ignored.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (isOneOf(key, kActions)) {
            if (!action.empty()) return "two actions, \"" + action + "\" and \"" + key + "\"; one per line";
            action = key;
        } else if (!isOneOf(key, kOtherKeys)) {
            return "unknown key \"" + key + "\"";
        }
    }
    // operator[] on a const json requires the key to exist, hence contains() first, here and for
    // "seconds" and "through".
    if (!j.contains("at")) return "missing \"at\" (seconds since the start)";
    const json& at = j["at"];
    if (!at.is_number() || at.get<double>() < 0.0) return "\"at\" must be a number of seconds >= 0, got " + at.dump();
    e.at = at.get<double>();
    if (action.empty()) return "no action; expected one of press, move, release, click, drag, key, focus";
    if (action != "drag")
        for (const char* dragOnly : {"through", "seconds"})
            if (j.contains(dragOnly)) return "\"" + std::string(dragOnly) + "\" only goes with \"drag\"";

    const json& v = j[action];
    if (action == "press" || action == "move") {
        e.kind = action == "press" ? ScriptEvent::Kind::Press : ScriptEvent::Kind::Move;
        if (!readPixels(v, e.pixels)) return "\"" + action + "\" must be [x, y] in screen pixels, got " + v.dump();
    } else if (action == "release") {
        e.kind = ScriptEvent::Kind::Release;
        // Comparing with a JSON boolean also refuses 1 and "true", which are of other types.
        if (v != json(true)) return "\"release\" must be true, got " + v.dump();
    } else if (action == "click") {
        e.kind = ScriptEvent::Kind::Click;
        if (!readPath(v, e.path)) return "\"click\" must be an object path, got " + v.dump();
    } else if (action == "drag") {
        e.kind = ScriptEvent::Kind::Drag;
        if (!readPath(v, e.path)) return "\"drag\" must be an object path, got " + v.dump();
        if (!j.contains("seconds")) return "\"drag\" needs \"seconds\" (how long the drag takes)";
        const json& s = j["seconds"];
        if (!s.is_number() || s.get<double>() < 0.0) return "\"seconds\" must be a number >= 0, got " + s.dump();
        e.seconds = s.get<double>();
        if (j.contains("through")) {
            const json& t = j["through"];
            if (!t.is_array()) return "\"through\" must be a list of object paths and [x, y] points, got " + t.dump();
            for (size_t i = 0; i < t.size(); ++i) {
                ScriptPoint p;
                // A failed readPath leaves the path empty, so a point such as [10, 20] ends up
                // with pixels and no path, which marks it as a pixel position.
                if (!readPath(t[i], p.path) && !readPixels(t[i], p.pixels))
                    return "\"through\"[" + std::to_string(i) + "] must be an object path or [x, y], got " +
                           t[i].dump();
                e.through.push_back(std::move(p));
            }
        }
    } else if (action == "key") {
        e.kind = ScriptEvent::Kind::Key;
        // The type is tested first because get<std::string>() throws on a value that is not a
        // string.
        const std::optional<Key> key = v.is_string() ? keyFromName(v.get<std::string>()) : std::nullopt;
        if (!key) return "\"key\" must name a key (\"back\"), got " + v.dump();
        e.key = *key;
    } else {
        e.kind = ScriptEvent::Kind::Focus;
        if (!v.is_boolean()) return "\"focus\" must be true or false, got " + v.dump();
        e.focused = v.get<bool>();
    }
    return "";
}

/// nlohmann's message without its "[json.exception...] " prefix.
std::string jsonReason(const json::parse_error& e) {
    std::string what = e.what();
    // Cuts through the first "] ", so "[json.exception.parse_error.101] parse error..." starts at
    // "parse error"; text without that prefix stays whole.
    if (const size_t close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
        what.erase(0, close + 2);
    return "not valid JSON: " + what;
}

}  // namespace

std::string InputScript::where(int line) const {
    return "input script '" + source + "' line " + std::to_string(line) + ": ";
}

InputScriptParse parseInputScript(std::string_view text, std::string source) {
    InputScriptParse out;
    out.script.source = std::move(source);
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        // The last line may lack a '\n'. Then end is npos, end + 1 would wrap to 0, and substr
        // would return the same text forever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before the skip below, so blank and comment lines keep the numbers in step with
        // the file.
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        ScriptEvent e;
        e.line = lineNumber;
        std::string reason;
        if (const auto breach = checkJsonLimits(line, file_limits::kJsonDepth)) {
            // The byte offset counts from 0 within the trimmed line, so offset 0 is shown as
            // column 1.
            reason = breach->reason + " (column " + std::to_string(breach->byte + 1) + ")";
        } else {
            try {
                reason = readEvent(json::parse(line), e);
            } catch (const json::parse_error& err) {
                reason = jsonReason(err);
            } catch (const json::exception& err) {
                // Reached by errors other than parse_error: a number too large for a double, such
                // as 1e999, throws out_of_range.
                reason = "not valid JSON: " + std::string(err.what());
            }
        }
        if (!reason.empty()) {
            out.error = out.script.where(lineNumber) + reason;
            // Drops the events of earlier good lines, so a failed parse never leaves half a script
            // to replay.
            out.script.events.clear();
            return out;
        }
        out.script.events.push_back(std::move(e));
    }
    std::stable_sort(out.script.events.begin(), out.script.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
    return out;
}

InputScriptParse loadInputScript(const std::filesystem::path& path) {
    std::string why;
    const std::optional<std::string> text = readFile(path, file_limits::kInputScript, why);
    // Tests for a failed read, not for length: empty text goes on to the parser and gives a valid
    // script without events.
    if (!text) {
        InputScriptParse out;
        out.script.source = path.string();
        out.error = "cannot read input script '" + path.string() + "': " + why;
        return out;
    }
    return parseInputScript(*text, path.string());
}

}  // namespace engine
