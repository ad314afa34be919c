#pragma once
// Firebase Remote Config: in-app defaults, fetch (stores the server's values) and activate (makes
// the fetched values the ones read) as two asynchronous steps, and typed reads by key. A fetch
// within the cache expiration reuses the last fetched values; too many fetches are throttled.
// Results arrive on the main thread at the frame's service point.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "services/clock/utc_clock.h"

namespace snipwell::firebase {

/// Where a read value came from.
enum class ValueSource { StaticValue = 0, DefaultValue = 1, RemoteValue = 2 };

/// A value as Remote Config answers it: text underneath, read in the type asked for.
struct ConfigValue {
    std::string text;
    ValueSource Source = ValueSource::StaticValue;

    /// "true"/"1"/"yes"/"on" (any case) are true; anything else false.
    bool BooleanValue() const;
    /// The text as a whole 64-bit integer, 0 when it is not one.
    int64_t LongValue() const;
    /// The text as a real number, 0 when it is not one.
    double DoubleValue() const;
    const std::string& StringValue() const { return text; }
};

using DefaultValue = std::variant<bool, int64_t, double, std::string>;
using Defaults = std::map<std::string, DefaultValue>;

enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason { Invalid = 0, Throttled = 1, Error = 2 };

struct ConfigInfo {
    UtcTime FetchTime{};
    LastFetchStatus Status = LastFetchStatus::Pending;
    FetchFailureReason FailureReason = FetchFailureReason::Invalid;
    UtcTime ThrottledEndTime{};
};

/// How an asynchronous step ended (a task's IsCompleted / IsFaulted / IsCanceled).
struct TaskResult {
    bool IsCompleted = true;
    bool IsFaulted = false;
    bool IsCanceled = false;
    std::string Exception;  // the fault's message
};

class FirebaseRemoteConfig {
public:
    virtual ~FirebaseRemoteConfig() = default;

    virtual void SetDefaultsAsync(const Defaults& defaults, std::function<void(const TaskResult&)> onDone) = 0;
    /// Fetches unless the last successful fetch is younger than `cacheExpiration`; faulted when
    /// offline, throttled or the server fails.
    virtual void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(const TaskResult&)> onDone) = 0;
    /// Makes the last fetched values current; the flag says whether anything changed.
    virtual void ActivateAsync(std::function<void(const TaskResult&, bool activated)> onDone) = 0;
    virtual ConfigValue GetValue(const std::string& key) const = 0;
    virtual std::vector<std::string> Keys() const = 0;
    virtual ConfigInfo Info() const = 0;
};

}  // namespace snipwell::firebase
