#pragma once
// What a session report shows of one data folder, read from it by readSessionFigures: every
// figure is a count or sum of event-log records (or a value of a state file), so it can be checked
// against what `snipwell events` lists for the same folder.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace snipwell::report {

/// A stretch of one run's time: a scene, or a level from its start to its end.
struct Span {
    std::string label;
    double start = 0.0;
    double end = 0.0;
    /// Levels: "won", "failed" or "unfinished"; scenes: empty.
    std::string outcome;
};

/// A full-screen ad over the game, from shown to closed (or a failure to show, at one moment).
struct AdSpan {
    std::string network;
    std::string format;
    double start = 0.0;
    double end = 0.0;
    bool failed = false;
};

/// One launch of the game on the folder (the service time starts again at each).
struct Run {
    double end = 0.0;
    std::vector<Span> scenes;
    std::vector<Span> levels;
    std::vector<AdSpan> ads;
};

enum class AdStep { Requested, Filled, Shown, Closed, Rewarded, LoadFailed, ShowFailed, Paid };
inline constexpr size_t kAdSteps = 8;
const char* adStepName(AdStep step);

struct FunnelRow {
    std::array<uint64_t, kAdSteps> counts{};
    /// Failures by "code message", loads and shows together.
    std::map<std::string, uint64_t> errors;
    uint64_t count(AdStep s) const { return counts[static_cast<size_t>(s)]; }
};

/// Callbacks the sandbox changed on the way ("lost", "delivered again", ...), by outcome.
using CallbackFaults = std::map<std::string, uint64_t>;

struct Revenue {
    /// In US dollars as the networks paid them (AdMob's micros converted).
    std::map<std::string, double> byNetwork;
    std::map<std::string, double> byFormat;
    /// From the game's own "AdPaid" reports, which carry the placement.
    std::map<std::string, double> byPlacement;
    double total = 0.0;
};

struct ConsentFigures {
    /// consent.json's status, or empty when the folder holds none.
    std::string storedStatus;
    std::optional<bool> declined;
    /// What the consent service answered, in order: "call: outcome (parameters)".
    std::vector<std::string> steps;
};

struct RemoteConfigFigures {
    std::vector<std::string> steps;
    /// The values in force: remote_config.json's activated values.
    std::map<std::string, std::string> active;
    std::optional<double> fetchTime;  ///< ms since 1970
};

struct AnalyticsRow {
    std::string service;
    std::string name;
    std::string outcome;
    uint64_t count = 0;
};

struct SessionFigures {
    std::string folder;
    uint64_t records = 0;
    uint64_t unreadable = 0;
    uint64_t skipped = 0;
    /// Files that could not be read, and why; the rest of the report stands.
    std::vector<std::string> problems;
    std::vector<Run> runs;
    std::optional<int64_t> sessionNumber;  ///< prefs.json's "SDKsessionNumber"
    /// By network, then format.
    std::map<std::string, std::map<std::string, FunnelRow>> funnel;
    std::map<std::string, CallbackFaults> faults;  ///< by service
    Revenue revenue;
    ConsentFigures consent;
    RemoteConfigFigures remoteConfig;
    /// Sorted by service, name and outcome.
    std::vector<AnalyticsRow> analytics;
    uint64_t uploadedEvents = 0;
    uint64_t pendingEvents = 0;
    uint64_t levelsStarted = 0, levelsWon = 0, levelsFailed = 0;
};

}  // namespace snipwell::report
