#pragma once
// Value types of the ByteBrew analytics SDK's interface.

#include <map>
#include <string>
#include <string_view>

namespace snipwell {

/// The status of a progression event, with the SDK's numbering.
enum class ByteBrewProgressionTypes { Started = 0, Completed = 1, Failed = 2 };

/// "Started", "Completed" or "Failed".
std::string_view progressionTypeName(ByteBrewProgressionTypes type);

/// The kind of an ad event, with the SDK's numbering.
enum class ByteBrewAdTypes { Interstitial = 0, Reward = 1, Banner = 2 };

/// "Interstitial", "Reward" or "Banner".
std::string_view adTypeName(ByteBrewAdTypes type);

/// The sub-parameters of a custom event, names to values.
using ByteBrewParameters = std::map<std::string, std::string>;

}  // namespace snipwell
