/*
 * Turns the ad and consent enumerations into the names of their enumerators. Each function is a
 * switch over string literals, so the returned views stay valid for the whole run and own nothing.
 */
#include "services/googlemobileads/gma_types.h"

#include "services/googlemobileads/user_messaging_platform.h"

namespace snipwell {

std::string_view gma::precisionTypeName(PrecisionType p) {
    switch (p) {
        case PrecisionType::Unknown:
            return "Unknown";
        case PrecisionType::Estimated:
            return "Estimated";
        case PrecisionType::PublisherProvided:
            return "PublisherProvided";
        case PrecisionType::Precise:
            return "Precise";
    }
    // Reached when p holds a number without an enumerator, such as 7 from a cast.
    return "Unknown";
}

std::string_view gma::adPositionName(AdPosition p) {
    switch (p) {
        case AdPosition::Top:
            return "Top";
        case AdPosition::Bottom:
            return "Bottom";
        case AdPosition::TopLeft:
            return "TopLeft";
        case AdPosition::TopRight:
            return "TopRight";
        case AdPosition::BottomLeft:
            return "BottomLeft";
        case AdPosition::BottomRight:
            return "BottomRight";
        case AdPosition::Center:
            return "Center";
    }
    // AdPosition has no Unknown enumerator, so this text can only mean a value outside 0 to 6.
    return "Unknown";
}

std::string_view ump::consentStatusName(ConsentStatus s) {
    switch (s) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    return "Unknown";
}

}  // namespace snipwell
