#pragma once
// Value types of the ByteBrew analytics SDK's interface.

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/reflect/enum_traits.h"

namespace snipwell {

/// The status of a progression event, with the SDK's numbering.
enum class ByteBrewProgressionTypes { Started = 0, Completed = 1, Failed = 2 };

/// The kind of an ad event, with the SDK's numbering.
enum class ByteBrewAdTypes { Interstitial = 0, Reward = 1, Banner = 2 };

/// The sub-parameters of a custom event, names to values.
using ByteBrewParameters = std::map<std::string, std::string>;

}  // namespace snipwell

template <>
struct engine::EnumTraits<snipwell::ByteBrewProgressionTypes> {
    static constexpr std::pair<std::string_view, snipwell::ByteBrewProgressionTypes> values[] = {
        {"Started", snipwell::ByteBrewProgressionTypes::Started},
        {"Completed", snipwell::ByteBrewProgressionTypes::Completed},
        {"Failed", snipwell::ByteBrewProgressionTypes::Failed}};
};

template <>
struct engine::EnumTraits<snipwell::ByteBrewAdTypes> {
    static constexpr std::pair<std::string_view, snipwell::ByteBrewAdTypes> values[] = {
        {"Interstitial", snipwell::ByteBrewAdTypes::Interstitial},
        {"Reward", snipwell::ByteBrewAdTypes::Reward},
        {"Banner", snipwell::ByteBrewAdTypes::Banner}};
};

namespace snipwell {

/// "Started", "Completed" or "Failed".
constexpr std::string_view progressionTypeName(ByteBrewProgressionTypes type) {
    return engine::enumName(type);
}
/// "Interstitial", "Reward" or "Banner".
constexpr std::string_view adTypeName(ByteBrewAdTypes type) {
    return engine::enumName(type);
}

}  // namespace snipwell
