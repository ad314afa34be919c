#pragma once
// The game's own values that a designer tunes from Remote Config, each with its in-app default
// and the range it may take. The start-up registers them with the monetization layer; once the
// remote values are in, each reads its key, and one out of range keeps the default (logged).

#include <optional>
#include <string_view>

namespace vantrel {
class Vantrel;
}

namespace snipwell {

struct TunableValue {
    std::string_view key;
    int inAppDefault;
    int min;
    int max;
};

/// Game-time seconds without a touch before the level screen offers its second chance.
inline constexpr TunableValue kIdleOfferSeconds{"GameIdleOfferSeconds", 60, 5, 3600};

inline constexpr TunableValue kTunableValues[] = {kIdleOfferSeconds};

/// The value the remote configuration gave, once it has; nothing before.
std::optional<int> tunedValue(const TunableValue& value);

/// Registers the in-app defaults and the read-back with the facade.
void registerGameTuning(vantrel::Vantrel& facade);

}  // namespace snipwell
