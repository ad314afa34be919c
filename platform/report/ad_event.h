#pragma once
// Which step of an ad's life an event-log record of an ad network is: a request (a load call, a
// banner's creation or refresh), a fill, a load failure, the ad shown (for banners, the
// impression), closed, rewarded, a failure to show, a paid impression. Callbacks count only when
// they reached the game ("delivered", also again or late); one lost or held back did not.

#include <string>
#include <vector>

#include "platform/event_record.h"
#include "platform/report/session_figures.h"

namespace snipwell::report {

struct AdEvent {
    std::string network;  ///< "AdMob", "MAX"
    std::string format;   ///< "Banner", "MRec", "Interstitial", "Rewarded", "Rewarded interstitial", "App open"
    AdStep step = AdStep::Requested;
    /// Failures: "code message".
    std::string error;
    /// Paid: US dollars.
    double revenue = 0.0;
};

/// The steps a record is: none, one, or for a MAX banner's paid impression both shown and paid
/// (its views have no display callback of their own).
std::vector<AdEvent> readAdEvents(const EventRecord& record);

/// Whether a callback record's outcome says the game received it.
bool reachedTheGame(const std::string& outcome);

}  // namespace snipwell::report
