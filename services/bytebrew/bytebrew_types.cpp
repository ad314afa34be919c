/*
 * Maps ByteBrew's progression and ad enums to their names, as views of string literals.
 */
#include "services/bytebrew/bytebrew_types.h"

namespace snipwell {

std::string_view progressionTypeName(ByteBrewProgressionTypes type) {
    // Without a default label, compilers can warn about an unhandled new enumerator; a value cast
    // from outside the enum, such as 3, leaves the switch and gives "Unknown".
    switch (type) {
        case ByteBrewProgressionTypes::Started:
            return "Started";
        case ByteBrewProgressionTypes::Completed:
            return "Completed";
        case ByteBrewProgressionTypes::Failed:
            return "Failed";
    }
    return "Unknown";
}

std::string_view adTypeName(ByteBrewAdTypes type) {
    switch (type) {
        case ByteBrewAdTypes::Interstitial:
            return "Interstitial";
        case ByteBrewAdTypes::Reward:
            return "Reward";
        case ByteBrewAdTypes::Banner:
            return "Banner";
    }
    return "Unknown";
}

}  // namespace snipwell
