#pragma once
// The start-up steps that run once per app start, whatever the services deliver twice, late or
// out of order: the first answer of a step is taken and every later one is dropped.

#include <bitset>

namespace vantrel {

enum class LaunchStep {
    ConsentInfo,       // the consent information answered
    ConsentForm,       // the consent form answered
    FirebaseStart,     // the session counted, the dependency check asked
    DependencyCheck,   // Firebase's dependency check answered
    DefaultsSet,       // the in-app defaults registered
    FetchDone,         // the fetch answered
    Activated,         // the fetched values activated
    FetchComplete,     // the remote values applied and the rest of the start-up released
    NetworksStarted,   // the selected app-open manager started the ad networks
    AdmobInitialised,  // Google Mobile Ads reported its initialisation
    MaxInitialised,    // MAX reported its initialisation
    AnalyticsReady,    // Firebase became ready for analytics
    Count
};

class LaunchSteps {
public:
    /// True the first time `step` is claimed in this launch, false ever after.
    bool claim(LaunchStep step) {
        const auto i = static_cast<size_t>(step);
        if (done_.test(i)) return false;
        done_.set(i);
        return true;
    }
    bool done(LaunchStep step) const { return done_.test(static_cast<size_t>(step)); }

private:
    std::bitset<static_cast<size_t>(LaunchStep::Count)> done_;
};

}  // namespace vantrel
