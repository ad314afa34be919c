#pragma once
// Names of an enumeration's values, one table per enumeration, for scene files ("XY" instead of 2)
// and for value names sent as text (analytics events). Specialise
//   template <> struct engine::EnumTraits<ClampType> {
//       static constexpr std::pair<std::string_view, ClampType> values[] = {{"X", ClampType::X}, ...};
//   };

#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

template <class E>
struct EnumTraits;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumTraits<E>::values; };

/// The table's name for `value`; empty for a value the table lacks.
template <NamedEnum E>
constexpr std::string_view enumName(E value) {
    for (const auto& [name, v] : EnumTraits<E>::values)
        if (v == value) return name;
    return {};
}

/// The value the table names `name`, if any.
template <NamedEnum E>
constexpr std::optional<E> enumFromName(std::string_view name) {
    for (const auto& [n, v] : EnumTraits<E>::values)
        if (n == name) return v;
    return std::nullopt;
}

}  // namespace engine
