/*
 * Simulates Remote Config with three layers of values: in-app defaults, fetched values and active
 * values. FetchAsync decides its outcome at once and fills the fetched layer after a latency;
 * ActivateAsync copies that layer to the active one; GetValue reads active values first and then
 * defaults, so a fetch changes nothing the app sees until it is activated. Fetched and active
 * values, fetch times and the install identity are saved to a state file that the constructor
 * reads back, so caching and throttling carry over a restart. Completion callbacks arrive through
 * timers and deliver.
 */
#include "platform/firebase/simulated_remote_config.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <sstream>

#include "engine/base/console.h"
#include "platform/firebase/remote_config_template.h"
#include "services/clock/utc_clock.h"

namespace snipwell {

using namespace firebase;

namespace {

int64_t toMs(UtcTime t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}
// Needs a time within the clock's reach. The latest stored time, 7,258,118,399,999 ms, becomes
// about 7.26e18 ns, below the signed 64-bit limit of about 9.22e18.
UtcTime fromMs(int64_t ms) {
    return UtcTime(std::chrono::duration_cast<UtcTime::duration>(std::chrono::milliseconds(ms)));
}

/// Stored times are milliseconds since 1970, up to the end of 2199: the clock counts nanoseconds
/// and reaches no further than 2262.
constexpr int64_t kLatestStoredMs = 7'258'118'399'999;
constexpr const char* kTimeRange = "is not a time (milliseconds from 1970 to the end of 2199)";

// Accepts whole numbers from 0 to kLatestStoredMs; -1, 1.0 and "5" give nothing. The unsigned
// comparison comes before the conversion to int64_t, which cannot hold the largest unsigned
// values.
std::optional<int64_t> storedTime(const nlohmann::json& v) {
    if (!v.is_number_integer()) return std::nullopt;
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(kLatestStoredMs)) return std::nullopt;
    const auto ms = v.get<int64_t>();
    if (ms < 0 || ms > kLatestStoredMs) return std::nullopt;
    return ms;
}

/// A stored value for a console line, cut short.
std::string shown(const nlohmann::json& v) {
    // The replace handler keeps invalid UTF-8 in a damaged file from throwing while the error line
    // is being built.
    std::string text = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > 40) text = text.substr(0, 40) + "...";
    return text;
}

// Defaults are held as text, like served values. 17 significant digits are enough to read the same
// double back, at the price of 0.1 becoming "0.10000000000000001"; 30.0 becomes "30".
std::string text(const DefaultValue& v) {
    if (const bool* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (const int64_t* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    if (const double* d = std::get_if<double>(&v)) {
        std::ostringstream out;
        out.precision(17);
        out << *d;
        return out.str();
    }
    return std::get<std::string>(v);
}

// Entries that are not strings are left out one by one, so a damaged entry does not cost the
// others. Anything but an object gives an empty map.
std::map<std::string, std::string> readMap(const nlohmann::json& j) {
    std::map<std::string, std::string> out;
    if (!j.is_object()) return out;
    for (const auto& [k, v] : j.items())
        if (v.is_string()) out[k] = v.get<std::string>();
    return out;
}

}  // namespace

// The runtime is copied into the base class, not moved, because the initializer of file_ still
// reads it.
SimulatedRemoteConfig::SimulatedRemoteConfig(std::shared_ptr<ServiceRuntime> runtime, RemoteConfigSandbox settings,
                                             std::filesystem::path templateFile, std::filesystem::path stateFile,
                                             std::function<bool()> online, DeviceSandbox device)
    : SimulatedService(runtime, "remoteconfig"),
      settings_(std::move(settings)),
      template_(std::move(templateFile)),
      file_(std::move(stateFile), runtime->console(), runtime->diskWriter()),
      online_(std::move(online)) {
    const nlohmann::json state = file_.read();
    active_ = readMap(state.value("active", nlohmann::json::object()));
    fetched_ = readMap(state.value("fetched", nlohmann::json::object()));
    // Times come back from disk, where anything may stand: only those a clock can hold go into the
    // time arithmetic.
    const std::string name = "remote config: '" + file_.path().string() + "'";
    if (const auto it = state.find("fetchTime"); it != state.end()) {
        if (const auto ms = storedTime(*it)) {
            // Both the flag and the Success status are needed for FetchAsync to answer from cache,
            // so a fetch made before a restart can still serve as one.
            hasFetched_ = true;
            info_.FetchTime = fromMs(*ms);
            info_.Status = LastFetchStatus::Success;
        } else {
            runtime_->console().error(name + " \"fetchTime\": " + shown(*it) + " " + kTimeRange + "; ignored");
        }
    }
    if (const auto it = state.find("recentFetches"); it != state.end() && it->is_array()) {
        size_t ignored = 0;
        for (const auto& t : *it) {
            if (const auto ms = storedTime(t))
                recentFetches_.push_back(*ms);
            else if (ignored++ == 0)
                runtime_->console().error(name + " \"recentFetches\": " + shown(t) + " " + kTimeRange +
                                          "; ignored, as is every other such entry");
        }
    }
    device_.appVersion = std::move(device.appVersion);
    device_.appBuild = std::move(device.appBuild);
    device_.platform = std::move(device.platform);
    device_.language = std::move(device.language);
    const auto id = state.find("installId");
    const auto firstOpen = state.find("firstOpen");
    // The install id and first-open time are kept or replaced as a pair: if either is missing or
    // unusable, both are made anew.
    const std::optional<int64_t> firstOpenMs =
        firstOpen != state.end() ? storedTime(*firstOpen) : std::optional<int64_t>();
    if (id != state.end() && id->is_string() && !id->get<std::string>().empty() && id->get<std::string>().size() <= 64 &&
        firstOpenMs) {
        device_.installId = id->get<std::string>();
        device_.firstOpen = fromMs(*firstOpenMs);
    } else {
        // Not from the game's seeded generator: drawing from it would change what a seed plays.
        static constexpr char kHex[] = "0123456789abcdef";
        std::random_device entropy;
        for (int i = 0; i < 32; ++i) device_.installId += kHex[entropy() % 16];
        device_.firstOpen = runtime_->clock().now();
        // Saved at once so that the next run finds the same identity. The stored values and times
        // were read above, so this write carries them along.
        save();
    }
}

// Defaults are not part of the state, so the app has to set them again in each run.
void SimulatedRemoteConfig::save() {
    nlohmann::json state{{"active", active_},
                         {"fetched", fetched_},
                         {"recentFetches", recentFetches_},
                         {"installId", device_.installId},
                         {"firstOpen", toMs(device_.firstOpen)}};
    // Left out until a fetch has succeeded; the constructor takes a missing key to mean that there
    // was none.
    if (hasFetched_) state["fetchTime"] = toMs(info_.FetchTime);
    file_.write(state);
}

// Puts the result into the delivered parameters and hands the callback to deliver. The callback
// may be empty.
void SimulatedRemoteConfig::finish(const std::string& callback, std::function<void(const TaskResult&)> cb,
                                   TaskResult result, Params p) {
    p["completed"] = result.IsCompleted;
    p["faulted"] = result.IsFaulted;
    if (result.IsFaulted) p["exception"] = result.Exception;
    deliver(callback, p, [cb = std::move(cb), result] {
        if (cb) cb(result);
    });
}

void SimulatedRemoteConfig::SetDefaultsAsync(const Defaults& defaults, std::function<void(const TaskResult&)> onDone) {
    // Takes effect at once, before the callback arrives 0.05 seconds later. Keys already present
    // are overwritten and the others stay, so repeated calls add up.
    for (const auto& [k, v] : defaults) defaults_[k] = text(v);
    record("SetDefaultsAsync", {{"keys", defaults.size()}}, "requested");
    // The lambda is mutable so that the callback can be moved out of it; from a const capture
    // std::move would copy.
    after(0.05, [this, cb = std::move(onDone)]() mutable {
        finish("SetDefaultsAsync.done", std::move(cb), {}, Params::object());
    });
}

void SimulatedRemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration,
                                       std::function<void(const TaskResult&)> onDone) {
    const UtcTime now = runtime_->clock().now();
    Params p{{"cacheExpirationSeconds", cacheExpiration.count()}};
    // A fetch younger than the cache expiration is answered from the device, without the server.
    if (hasFetched_ && info_.Status == LastFetchStatus::Success && now >= info_.FetchTime &&
        now - info_.FetchTime < cacheExpiration) {
        // Taken only when the last status is Success, so a fetch after a failure, or during a
        // pending one, goes on to the checks below. A fetch time ahead of the clock does not count
        // as fresh either, since its negative age would be below the expiration. With an
        // expiration of 3600 seconds a fetch 600 seconds old ends here; with 0 none does.
        record("FetchAsync", p, "served from cache");
        after(0.05, [this, cb = std::move(onDone), p]() mutable { finish("FetchAsync.done", std::move(cb), {}, p); });
        return;
    }
    const int64_t nowMs = toMs(now);
    const auto window = static_cast<int64_t>(settings_.throttleWindowSeconds * 1000.0);
    // Forgets fetches that have left the window. With a window of 3600 seconds, one exactly
    // 3,600,000 ms old goes. Times ahead of the clock go too, or they would count against the
    // limit until the clock caught up.
    std::erase_if(recentFetches_, [&](int64_t t) { return t > nowMs || nowMs - t >= window; });

    TaskResult result;
    std::string outcome = "fetched";
    if (!online_ || online_()) {
        // With throttleAfter at 5, five fetches inside the window pass and the sixth is throttled.
        // A throttled attempt is not added to the list, so retrying does not prolong the wait.
        if (static_cast<int>(recentFetches_.size()) >= settings_.throttleAfter) {
            result = {true, true, false, "Fetch throttled."};
            info_.FailureReason = FetchFailureReason::Throttled;
            // Fetches are appended as they happen, so the front one is the first to leave the
            // window and make room.
            info_.ThrottledEndTime = fromMs(recentFetches_.front() + window);
            outcome = "throttled";
        } else {
            // Added before the simulated failure is looked at: a fetch that fails at the server
            // uses up the allowance, while an offline one does not.
            recentFetches_.push_back(nowMs);
            ++serverFetches_;
            if (settings_.fetchFails) {
                result = {true, true, false, "The server could not be reached (simulated failure)."};
                info_.FailureReason = FetchFailureReason::Error;
                outcome = "failed: server error";
            }
        }
    } else {
        result = {true, true, false, "The client is offline."};
        info_.FailureReason = FetchFailureReason::Error;
        outcome = "failed: offline";
    }
    record("FetchAsync", p, outcome);
    info_.Status = LastFetchStatus::Pending;
    // The outcome is fixed by now, but the template is read when the timer fires, so edits made
    // during the latency are served.
    after(settings_.latencySeconds, [this, result, cb = std::move(onDone), p]() mutable {
        if (!result.IsFaulted) {
            std::vector<std::string> errors;
            RemoteConfigTemplate served;
            // Without a template path the served set is empty and the fetch still succeeds.
            if (!template_.empty()) served = loadRemoteConfigTemplate(template_, errors);
            for (const auto& e : errors) runtime_->console().error("remote config template " + e);
            // Replaces the whole map, so a key removed from the template disappears from the
            // fetched values.
            fetched_ = serveRemoteConfig(served, device_, [this](const RemoteConfigCondition& c, const std::string& why) {
                // Reports a condition once in the life of this object, not at each fetch. The
                // expression is part of the key, so an edited condition that still cannot be
                // evaluated is reported again.
                if (!reported_.insert(c.name + "\n" + c.expression).second) return;
                runtime_->console().error("remote config template: condition \"" + c.name +
                                          "\" cannot be evaluated (" + why + "); it does not match");
            });
            hasFetched_ = true;
            // Cache age counts from the completion of the fetch, not from the call.
            info_.FetchTime = runtime_->clock().now();
            info_.Status = LastFetchStatus::Success;
            p["served"] = fetched_.size();
        } else {
            // The previously fetched values and their time stay, and can still be activated.
            info_.Status = LastFetchStatus::Failure;
        }
        // Needed after a failure as well, because the list of recent fetches may have changed.
        save();
        finish("FetchAsync.done", std::move(cb), result, p);
    });
}

void SimulatedRemoteConfig::ActivateAsync(std::function<void(const TaskResult&, bool activated)> onDone) {
    record("ActivateAsync", {}, settings_.activateFails ? "failing" : "requested");
    after(0.05, [this, cb = std::move(onDone)] {
        TaskResult result;
        bool activated = false;
        if (settings_.activateFails) {
            // Leaves the active values as they were.
            result = {true, true, false, "Activation failed (simulated failure)."};
        } else if (hasFetched_ && fetched_ != active_) {
            // Happens only after some fetch has succeeded and when the values differ. With
            // {"a":"1"} fetched and nothing active, the first call reports true and a second one
            // false. The comparison runs when the timer fires, so a fetch that finishes within the
            // delay is included.
            active_ = fetched_;
            activated = true;
            save();
        }
        Params p{{"activated", activated}, {"faulted", result.IsFaulted}};
        deliver("ActivateAsync.done", p, [cb, result, activated] {
            if (cb) cb(result, activated);
        });
    });
}

// The source tells apart what the text cannot: a key served as empty text comes back as
// RemoteValue, an unknown key as empty text with StaticValue.
ConfigValue SimulatedRemoteConfig::GetValue(const std::string& key) const {
    if (const auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::RemoteValue};
    if (const auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::DefaultValue};
    return {"", ValueSource::StaticValue};
}

std::vector<std::string> SimulatedRemoteConfig::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [k, v] : defaults_) keys.push_back(k);
    for (const auto& [k, v] : active_)
        if (!defaults_.count(k)) keys.push_back(k);
    // Each map is sorted, but the two joined are not: defaults a, c and active b, c give a, c, b
    // before this step. The count test above keeps c from appearing twice.
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace snipwell
