/*
 * Gives the facade two callbacks and keeps what the second one reads. The first fills in the
 * in-app defaults; the second stores one checked value per key in `tuned`, where tunedValue looks
 * it up. Until then tunedValue returns nothing and its caller must have a fallback.
 */
#include "screens/game_tuning.h"

#include <map>
#include <string>

#include "engine/core/process_state.h"
#include "monetization/vantrel.h"

namespace snipwell {

namespace {
// std::less<> lets find() take a string_view key without building a std::string.
engine::ProcessValue<std::map<std::string, int, std::less<>>> tuned{{}};
}

std::optional<int> tunedValue(const TunableValue& value) {
    const auto it = tuned->find(value.key);
    if (it == tuned->end()) return std::nullopt;
    return it->second;
}

void registerGameTuning(vantrel::Vantrel& facade) {
    vantrel::Vantrel* f = &facade;
    facade.setFirebaseRemoteFuntionsForGameLogic(
        [](auto& defaults) {
            for (const TunableValue& v : kTunableValues) defaults[std::string(v.key)] = v.inAppDefault;
        },
        [f] {
            // The facade outlives every scene: it keeps itself across loads.
            for (const TunableValue& v : kTunableValues) {
                // Read as 64 bits and checked before the cast to int. For GameIdleOfferSeconds, 4
                // is refused and 60 stored, while 5 and 3600 are both accepted.
                const int64_t read = f->getRemoteLong(std::string(v.key), v.inAppDefault);
                if (read < v.min || read > v.max) {
                    f->log("Game value " + std::string(v.key) + " = " + std::to_string(read) + " is outside " +
                           std::to_string(v.min) + " to " + std::to_string(v.max) + "; keeping " +
                           std::to_string(v.inAppDefault));
                    (*tuned)[std::string(v.key)] = v.inAppDefault;
                    continue;
                }
                (*tuned)[std::string(v.key)] = static_cast<int>(read);
            }
        });
}

}  // namespace snipwell
