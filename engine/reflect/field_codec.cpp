/*
 * Describes JSON values in words for error messages, and holds the reading code that needs no
 * template: float arrays, colours and the lookups behind references. A failure is reported through
 * the context, whose false result the readers hand straight back to their caller. The reference
 * lookups return null instead, after reporting, and need the objects to exist, so the codecs call
 * them from deferred fixups.
 */
#include "engine/reflect/field_codec.h"

#include <typeindex>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/reflect/type_registry.h"

namespace engine {

std::string jsonTypeName(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a bool";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "an integer";
        case nlohmann::json::value_t::number_float: return "a number";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::object: return "an object";
        default: return "a value of another kind";
    }
}

std::string shortDump(const nlohmann::json& j) {
    constexpr size_t kLength = 80;
    // Size is tested before dump() so that a large array, object or string is summed up without
    // first being turned into text.
    if (j.is_array() && j.size() > kLength) return "an array of " + std::to_string(j.size()) + " values";
    if (j.is_object() && j.size() > kLength) return "an object of " + std::to_string(j.size()) + " keys";
    if (j.is_string() && j.get_ref<const std::string&>().size() > kLength) return "a long string";
    std::string text = j.dump();
    if (text.size() > kLength) text = text.substr(0, kLength) + "...";
    return text;
}

// Counts one json node per value plus the characters of strings and keys, recursing into children:
// [1, "ab"] comes to three nodes and 2 bytes. Allocator overhead is left out.
size_t approximateBytes(const nlohmann::json& j) {
    size_t bytes = sizeof(nlohmann::json);
    if (j.is_string()) bytes += j.get_ref<const std::string&>().size();
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) bytes += it.key().size() + approximateBytes(it.value());
    if (j.is_array())
        for (const auto& v : j) bytes += approximateBytes(v);
    return bytes;
}

bool readFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount, ReadContext& ctx,
                std::string_view what) {
    // `out` must have room for maxCount floats. Entries the array does not supply keep what the
    // caller put there, which is how optional trailing values get their defaults. A bad element
    // stops the loop after earlier ones were written, so callers pass a scratch array.
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
        return ctx.fail("expected " + std::string(what) + ", got " + (j.is_array() ? shortDump(j) : jsonTypeName(j)));
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return ctx.fail("expected " + std::string(what) + ", got " + shortDump(j));
        out[i] = j[i].get<float>();
    }
    return true;
}

GameObject* resolveReference(const std::string& path, ReadContext& ctx) {
    GameObject* o = ctx.resolvePath(path);
    if (!o) ctx.fail("no object at path '" + path + "'");
    return o;
}

// The type test comes in as a plain function pointer, so one compiled function serves every
// ComponentRef<T>. With several matches the first in the object's component order is taken.
Component* componentOn(GameObject& object, bool (*matches)(Component*), std::string_view typeName, ReadContext& ctx) {
    for (const auto& c : object.components())
        if (matches(c.get())) return c.get();
    ctx.fail("object '" + object.path() + "' has no " + std::string(typeName) + " component");
    return nullptr;
}

std::string_view registeredName(const std::type_info& type, const ReadContext& ctx) {
    const ComponentType* t = ctx.registry().find(std::type_index(type));
    // For an unregistered type the message then reads "has no such component".
    return t ? std::string_view(t->name()) : std::string_view("such");
}

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool FieldCodec<Color>::read(const nlohmann::json& j, Color& out, ReadContext& ctx) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float ch[4] = {1, 1, 1, 1};
            // i sits one character before each pair of digits: i = 0 reads s[1] and s[2] into
            // ch[0], i = 2 fills ch[1]. Seven characters stop after i = 4, leaving alpha at 1;
            // nine go on to i = 6. "80" becomes 128 / 255, about 0.5.
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                const int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
                if (hi < 0 || lo < 0) return ctx.fail("bad colour '" + s + "'");
                ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            out = {ch[0], ch[1], ch[2], ch[3]};
            return true;
        }
        return ctx.fail("expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a], got \"" + s + "\"");
    }
    // Alpha stays 1 when only three numbers are given. Array values are taken as they are, without
    // the division by 255 that hex digits get.
    float v[4] = {1, 1, 1, 1};
    if (!readFloats(j, v, 3, 4, ctx, "[r, g, b] or [r, g, b, a]")) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace engine
