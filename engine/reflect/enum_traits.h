#pragma once
// Names of an enumeration's values, so scene files can write "XY" instead of 2. Specialise
//   template <> struct engine::EnumTraits<ClampType> {
//       static constexpr std::pair<std::string_view, ClampType> values[] = {{"X", ClampType::X}, ...};
//   };

#include <string_view>
#include <utility>

namespace engine {

template <class E>
struct EnumTraits;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumTraits<E>::values; };

}  // namespace engine
