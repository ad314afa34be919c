#include "services/bytebrew/bytebrew_types.h"

namespace snipwell {

std::string_view progressionTypeName(ByteBrewProgressionTypes type) {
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

}  // namespace snipwell
