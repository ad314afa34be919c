#pragma once
// How each field type is read from scene JSON. A type becomes scene-settable by a
// specialisation of FieldCodec<T> with
//   static constexpr std::string_view name = "...";
//   static bool read(const nlohmann::json&, T&, ReadContext&);
// Records (plain structs) declare `static void bindRecord(RecordBuilder<T>&)`; enums specialise
// EnumTraits. References to objects and components are resolved after the whole scene exists.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/field_info.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/enum_traits.h"
#include "engine/reflect/read_context.h"

namespace engine {

// Declared without a body, so using a field type that has no specialisation is a compile error.
template <class T>
struct FieldCodec;

// Declared ahead because the Record concept below names it before its definition.
template <class T>
class RecordBuilder;

// Satisfied when T::bindRecord accepts a builder for T. The expression is only checked, not run.
template <class T>
concept Record = requires(RecordBuilder<T>& b) {
    T::bindRecord(b);
};

/// The name of a JSON value's type, for messages ("a number", "a string" ...).
std::string jsonTypeName(const nlohmann::json& j);
/// `j` as text for a message, cut short when long.
std::string shortDump(const nlohmann::json& j);
/// About how many bytes a copy of `j` takes.
size_t approximateBytes(const nlohmann::json& j);
bool readFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount, ReadContext& ctx,
                std::string_view what);
/// Finds the object at `path` for a reference field; fails with a message naming the path.
GameObject* resolveReference(const std::string& path, ReadContext& ctx);
/// The first component on `object` that `matches` (a type test), or a failure naming `typeName`.
Component* componentOn(GameObject& object, bool (*matches)(Component*), std::string_view typeName, ReadContext& ctx);
/// The registered name of type T, for messages.
std::string_view registeredName(const std::type_info& type, const ReadContext& ctx);

/// Whether a field of type V means the same copied to another component as it does in its own:
/// values and asset names do, references to scene objects do not (a copy's would still point into
/// the original's objects).
template <class V>
inline constexpr bool copiesAsValue = std::is_arithmetic_v<V> || std::is_enum_v<V>;
template <>
inline constexpr bool copiesAsValue<std::string> = true;
template <>
inline constexpr bool copiesAsValue<Vec2> = true;
template <>
inline constexpr bool copiesAsValue<Vec3> = true;
template <>
inline constexpr bool copiesAsValue<Color> = true;
template <class T>
inline constexpr bool copiesAsValue<std::vector<T>> = copiesAsValue<T>;

// Strict about the JSON type: 0, 1 and "true" are refused rather than converted.
template <>
struct FieldCodec<bool> {
    static constexpr std::string_view name = "bool";
    static bool read(const nlohmann::json& j, bool& out, ReadContext& ctx) {
        if (!j.is_boolean()) return ctx.fail("expected true or false, got " + jsonTypeName(j));
        out = j.get<bool>();
        return true;
    }
};

template <>
struct FieldCodec<int> {
    static constexpr std::string_view name = "int";
    // A number written as 2.0 is parsed as a float and refused here. The value goes through 64
    // bits first so that 3000000000 is reported as out of range instead of being narrowed to a
    // negative int.
    static bool read(const nlohmann::json& j, int& out, ReadContext& ctx) {
        if (!j.is_number_integer()) return ctx.fail("expected an integer, got " + jsonTypeName(j));
        const int64_t v = j.get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) return ctx.fail("integer out of range");
        out = static_cast<int>(v);
        return true;
    }
};

template <>
struct FieldCodec<float> {
    static constexpr std::string_view name = "float";
    static bool read(const nlohmann::json& j, float& out, ReadContext& ctx) {
        // Integers pass too, so a scene may write 3 for 3.0.
        if (!j.is_number()) return ctx.fail("expected a number, got " + jsonTypeName(j));
        out = j.get<float>();
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static constexpr std::string_view name = "string";
    static bool read(const nlohmann::json& j, std::string& out, ReadContext& ctx) {
        if (!j.is_string()) return ctx.fail("expected a string, got " + jsonTypeName(j));
        // Charged before the copy, so a string over the budget is refused without being
        // duplicated.
        if (!ctx.spend(j.get_ref<const std::string&>().size())) return false;
        out = j.get<std::string>();
        return true;
    }
};

template <>
struct FieldCodec<Vec2> {
    static constexpr std::string_view name = "vec2";
    static bool read(const nlohmann::json& j, Vec2& out, ReadContext& ctx) {
        float v[2] = {0, 0};
        if (!readFloats(j, v, 2, 2, ctx, "[x, y]")) return false;
        out = {v[0], v[1]};
        return true;
    }
};

template <>
struct FieldCodec<Vec3> {
    static constexpr std::string_view name = "vec3";
    // Two numbers are enough: [4, 5] gives z = 0, whatever `out` held before.
    static bool read(const nlohmann::json& j, Vec3& out, ReadContext& ctx) {
        float v[3] = {0, 0, 0};
        if (!readFloats(j, v, 2, 3, ctx, "[x, y] or [x, y, z]")) return false;
        out = {v[0], v[1], v[2]};
        return true;
    }
};

template <>
struct FieldCodec<Color> {
    static constexpr std::string_view name = "color";
    static bool read(const nlohmann::json& j, Color& out, ReadContext& ctx);
};

template <NamedEnum E>
struct FieldCodec<E> {
    static constexpr std::string_view name = "enum";
    // Takes a name, matched exactly and with case, or an integer, but only one the table lists. A
    // number outside the table is refused, so `out` cannot receive a value without a name.
    static bool read(const nlohmann::json& j, E& out, ReadContext& ctx) {
        if (j.is_string()) {
            for (const auto& [n, v] : EnumTraits<E>::values)
                if (n == j.get_ref<const std::string&>()) {
                    out = v;
                    return true;
                }
        } else if (j.is_number_integer()) {
            for (const auto& [n, v] : EnumTraits<E>::values)
                if (static_cast<int64_t>(v) == j.get<int64_t>()) {
                    out = v;
                    return true;
                }
        }
        // Reached only when nothing matched; the list of names is built here so that successful
        // reads do not pay for it.
        std::string names;
        for (const auto& [n, v] : EnumTraits<E>::values) names += (names.empty() ? "" : ", ") + std::string(n);
        return ctx.fail("expected one of " + names + ", got " + shortDump(j));
    }
};

template <>
struct FieldCodec<ObjectRef> {
    static constexpr std::string_view name = "object";
    // Null clears the reference at once. A path is only stored, since the object it names may not
    // have been created yet; it is copied into the fixup, which therefore does not depend on `j`
    // staying alive.
    static bool read(const nlohmann::json& j, ObjectRef& out, ReadContext& ctx) {
        if (j.is_null()) {
            out = {};
            return true;
        }
        if (!j.is_string()) return ctx.fail("expected an object path, got " + jsonTypeName(j));
        if (!ctx.spend(j.get_ref<const std::string&>().size())) return false;
        ctx.defer([&out, path = j.get<std::string>()](ReadContext& c) {
            GameObject* o = resolveReference(path, c);
            // A failed lookup leaves an empty reference, not the previous one.
            out = ObjectRef(o);
            return o != nullptr;
        });
        return true;
    }
};

template <class T>
struct FieldCodec<ComponentRef<T>> {
    static constexpr std::string_view name = "component";
    // Works like ObjectRef, with one more step in the fixup: the object found must carry a
    // component of type T or of a type derived from it.
    static bool read(const nlohmann::json& j, ComponentRef<T>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out = {};
            return true;
        }
        if (!j.is_string()) return ctx.fail("expected an object path, got " + jsonTypeName(j));
        if (!ctx.spend(j.get_ref<const std::string&>().size())) return false;
        ctx.defer([&out, path = j.get<std::string>()](ReadContext& c) {
            GameObject* o = resolveReference(path, c);
            if (!o) return false;
            Component* comp = componentOn(
                *o, [](Component* x) { return dynamic_cast<T*>(x) != nullptr; }, registeredName(typeid(T), c), c);
            // The static_cast is sound because componentOn returns only what passed the
            // dynamic_cast test, or null, which makes the reference empty.
            out = ComponentRef<T>(static_cast<T*>(comp));
            return comp != nullptr;
        });
        return true;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr std::string_view name = "array";
    static bool read(const nlohmann::json& j, std::vector<T>& out, ReadContext& ctx) {
        if (!j.is_array()) return ctx.fail("expected an array, got " + jsonTypeName(j));
        // Charges the elements' own size before allocating: three floats cost 12 bytes. What the
        // elements allocate themselves, such as string text, is charged by their own codecs.
        if (!ctx.spend(j.size() * sizeof(T))) return false;
        // Clearing first makes resize build fresh elements. Otherwise a record that omits a key
        // would keep the value of the element formerly at that index.
        out.clear();
        out.resize(j.size());  // sized once: deferred fixups keep pointers into the elements
        for (size_t i = 0; i < j.size(); ++i) {
            // Adds the index to the field path, so an error in the third element names
            // "points[2]". The scope ends with each pass and takes the index off again.
            ReadContext::Scope s(ctx, "[" + std::to_string(i) + "]");
            if (!FieldCodec<T>::read(j[i], out[i], ctx)) return false;
        }
        return true;
    }
};

/// Reads the keys of `j` into `owner` through `fields`; unknown keys fail.
template <class Owner>
bool readFields(const nlohmann::json& j, Owner& owner, const std::vector<FieldEntry<Owner>>& fields, ReadContext& ctx,
                const nlohmann::json* ignoredKeys = nullptr) {
    if (!j.is_object()) return ctx.fail("expected an object, got " + jsonTypeName(j));
    // nlohmann's default object type is a sorted map, so fields are set in key order and not in
    // file order; setters must not rely on the order written in the scene. A field absent from the
    // object is left untouched.
    for (const auto& [key, value] : j.get_ref<const nlohmann::json::object_t&>()) {
        // ignoredKeys is itself a JSON object of which only the keys matter; they are skipped
        // before the lookup that would reject them as unknown.
        if (ignoredKeys && ignoredKeys->contains(key)) continue;
        ReadContext::Scope s(ctx, ".", key);
        // The last field of a name wins.
        const FieldEntry<Owner>* field = nullptr;
        for (auto f = fields.rbegin(); f != fields.rend() && !field; ++f)
            if (f->name == key) field = &*f;
        if (!field) return ctx.fail("unknown field");
        if (!field->read(owner, value, ctx)) return false;
    }
    return true;
}

/// Declares the fields of a plain record type.
template <class T>
class RecordBuilder {
public:
    // C is separate from T because a pointer to an inherited member has the base class in its
    // type: &Derived::x is a V Base::* when x is declared in Base. V selects the codec, so callers
    // name neither. Returns the builder for chaining.
    template <class V, class C>
    RecordBuilder& field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        fields_.push_back({std::move(name), std::string(FieldCodec<V>::name),
                           [member](T& o, const nlohmann::json& j, ReadContext& ctx) {
                               return FieldCodec<V>::read(j, o.*member, ctx);
                           }});
        return *this;
    }
    const std::vector<FieldEntry<T>>& fields() const { return fields_; }

private:
    std::vector<FieldEntry<T>> fields_;
};

template <Record T>
struct FieldCodec<T> {
    static constexpr std::string_view name = "record";
    // The static list is built on the first call and shared by later reads of T, so bindRecord
    // runs once and must not depend on a particular instance. The list is copied out of the
    // builder, which dies with the lambda.
    static const std::vector<FieldEntry<T>>& fields() {
        static const std::vector<FieldEntry<T>> list = [] {
            RecordBuilder<T> b;
            T::bindRecord(b);
            return b.fields();
        }();
        return list;
    }
    // Keys missing from the JSON keep what `out` already holds, normally the record's member
    // initialisers.
    static bool read(const nlohmann::json& j, T& out, ReadContext& ctx) { return readFields(j, out, fields(), ctx); }
};

}  // namespace engine
