/*
 * Turns the text of an asset manifest into lists of sprites and clips. parseManifest gets a JSON
 * tree from the quick parser or, failing that, from a limit check followed by the library's
 * parser. It then hands each known section to readSection, which runs readSprite or readClip on
 * one entry at a time. Trouble with the text as a whole goes to fatal and ends the work, while a
 * bad entry or section adds a line to errors and the rest is still read.
 */
#include "engine/assets/manifest.h"
#include "engine/reflect/json_position.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/base/json_limits.h"
#include "engine/base/read_file.h"
#include "engine/scene/quick_json.h"

namespace engine {

namespace {

using nlohmann::json;

/// A number > 0 that a float holds (beyond that it would turn infinite, below it zero, once stored).
bool positiveNumber(const json& j) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // The range is tested before the cast, since casting a double outside float's range is
    // undefined. 1e39 is above the largest float (about 3.4e38) and fails there; 1e-50 is above 0
    // as a double but becomes 0.0f, so the last test refuses it.
    return d > 0 && d <= std::numeric_limits<float>::max() && static_cast<float>(d) > 0.0f;
}

// Each reader returns "" or the reason the entry is skipped, naming the field.
std::string readSprite(const std::string& name, const json& j, Sprite& out) {
    if (!j.is_object()) return "expected an object";
    out.name = name;
    // A new Sprite already holds the size 1 x 1, so its value can't show whether the entry gave
    // one.
    bool hasSize = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const json& v = it.value();
        if (it.key() == "file") {
            if (!v.is_string()) return "field 'file': expected a string";
            out.file = v.get<std::string>();
        } else if (it.key() == "size") {
            // The tests run left to right: v[0] and v[1] are touched only once v is known to be an
            // array of two.
            if (!v.is_array() || v.size() != 2 || !positiveNumber(v[0]) || !positiveNumber(v[1]))
                return "field 'size': expected [width, height] in pixels, both > 0, got " + v.dump();
            out.pixelSize = {v[0].get<float>(), v[1].get<float>()};
            hasSize = true;
        } else if (it.key() == "pixelsPerUnit") {
            if (!positiveNumber(v)) return "field 'pixelsPerUnit': expected a number > 0, got " + v.dump();
            out.pixelsPerUnit = v.get<float>();
        } else {
            return "unknown field '" + it.key() + "'";
        }
    }
    if (!hasSize) return "field 'size' is missing";
    return "";
}

std::string readClip(const std::string& name, const json& j, AudioClip& out) {
    if (!j.is_object()) return "expected an object";
    out.name = name;
    bool hasSeconds = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const json& v = it.value();
        if (it.key() == "file") {
            if (!v.is_string()) return "field 'file': expected a string";
            out.file = v.get<std::string>();
        } else if (it.key() == "seconds") {
            // Zero passes here, unlike in positiveNumber, and so does 1e-50, which is stored as 0.
            // The type test must come first because get<double>() throws on a string.
            if (!v.is_number() || !(v.get<double>() <= std::numeric_limits<float>::max()) || v.get<double>() < 0)
                return "field 'seconds': expected a number >= 0, got " + v.dump();
            out.seconds = v.get<float>();
            hasSeconds = true;
        } else {
            return "unknown field '" + it.key() + "'";
        }
    }
    if (!hasSeconds) return "field 'seconds' is missing";
    return "";
}

// Each entry is read into a fresh object that is kept only if the reader returns "", so a
// half-filled one never reaches the list. A refused sprite yields a line such as "asset manifest
// 'a.json': sprite 'face': field 'size' is missing".
template <class Entry, class Reader>
void readSection(const json& section, const std::string& where, Reader reader, std::vector<Entry>& out,
                 std::vector<std::string>& errors) {
    if (!section.is_object()) {
        errors.push_back(where + ": expected an object of named entries");
        return;
    }
    for (auto it = section.begin(); it != section.end(); ++it) {
        Entry e;
        const std::string why = reader(it.key(), it.value(), e);
        if (why.empty())
            out.push_back(std::move(e));
        else
            errors.push_back(where + " '" + it.key() + "': " + why);
    }
}

}  // namespace

Manifest parseManifest(std::string_view text, const std::string& fileName) {
    Manifest m;
    const std::string prefix = "asset manifest '" + fileName + "'";
    json root;
    // Plain valid JSON within the limits reads fast; anything else goes the long way, which
    // says what is wrong.
    if (!quickParseJson(text, file_limits::kJsonDepth, root)) {
        if (const auto breach = checkJsonLimits(text, file_limits::kJsonDepth)) {
            m.fatal = prefix + ": " + breach->reason + " at " + lineAndColumn(text, breach->byte);
            return m;
        }
        // Assigning root replaces whatever the quick attempt left in it. parse_error derives from
        // json::exception, so its handler has to come first to report a position.
        try {
            root = json::parse(text.begin(), text.end());
        } catch (const json::parse_error& e) {
            // The library counts bytes from 1 and lineAndColumn takes an offset from 0, as with
            // the breach above: byte 5 becomes offset 4, and 0 stays 0 instead of wrapping round.
            m.fatal = prefix + ": malformed JSON at " + lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
            return m;
        } catch (const json::exception& e) {
            m.fatal = prefix + ": unreadable JSON: " + e.what();
            return m;
        }
    }
    if (!root.is_object()) {
        m.fatal = prefix + ": expected an object with \"sprites\" and \"clips\"";
        return m;
    }
    // Neither section is required: {} gives empty lists and no errors.
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() == "sprites")
            readSection(it.value(), prefix + ": sprite", readSprite, m.sprites, m.errors);
        else if (it.key() == "clips")
            readSection(it.value(), prefix + ": clip", readClip, m.clips, m.errors);
        else
            m.errors.push_back(prefix + ": unknown section '" + it.key() + "'");
    }
    return m;
}

}  // namespace engine
