/*
 * Checks analytics events against naming and size rules, keeps the accepted ones and simulates
 * their upload. LogEvent filters the parameters first and judges the event name next; an event
 * that passes goes through store, which counts it in pending_, appends one JSON line to the file
 * and arms the upload timer. When the timer fires, upload either clears the count and the file
 * together or leaves both and arms the timer again. The constructor rebuilds the count from the
 * lines an earlier run left, so the file must hold exactly one line per pending event.
 */
#include "platform/firebase/simulated_analytics.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

#include "engine/app/console.h"

namespace snipwell {

namespace {

// Name limits are compared with size(), which counts bytes. That equals the character count for a
// valid name, because nameError lets only letters, digits and underscores through. Text values may
// hold any UTF-8 and are measured with utf8Length instead.
constexpr size_t kMaxNameLength = 40;
constexpr size_t kMaxParameters = 25;
constexpr size_t kMaxTextValue = 100;
constexpr size_t kMaxUserPropertyName = 24;
constexpr size_t kMaxUserPropertyValue = 36;

constexpr std::array<std::string_view, 3> kReservedPrefixes = {"firebase_", "google_", "ga_"};
constexpr std::array<std::string_view, 31> kReservedEvents = {"ad_activeview",
                                                              "ad_click",
                                                              "ad_exposure",
                                                              "ad_query",
                                                              "ad_reward",
                                                              "adunit_exposure",
                                                              "app_background",
                                                              "app_clear_data",
                                                              "app_exception",
                                                              "app_remove",
                                                              "app_store_refund",
                                                              "app_store_subscription_cancel",
                                                              "app_store_subscription_convert",
                                                              "app_store_subscription_renew",
                                                              "app_update",
                                                              "app_upgrade",
                                                              "dynamic_link_app_open",
                                                              "dynamic_link_app_update",
                                                              "dynamic_link_first_open",
                                                              "error",
                                                              "first_open",
                                                              "first_visit",
                                                              "in_app_purchase",
                                                              "notification_dismiss",
                                                              "notification_foreground",
                                                              "notification_open",
                                                              "notification_receive",
                                                              "os_update",
                                                              "session_start",
                                                              "session_start_with_rollout",
                                                              "user_engagement"};

// Counts characters, not bytes, by skipping UTF-8 continuation bytes, whose top two bits are 10.
// "é" is stored as 0xC3 0xA9: 0xC3 & 0xC0 is 0xC0 and counts, 0xA9 & 0xC0 is 0x80 and does not, so
// the length is 1.
size_t utf8Length(const std::string& s) {
    return static_cast<size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

// The first broken rule is the one reported, and callers put their own words in front of the text.
// The empty check has to come before name[0] is looked at.
std::string SimulatedAnalytics::nameError(const std::string& name, bool event) {
    if (name.empty()) return "name is empty";
    if (name.size() > kMaxNameLength) return "name is longer than 40 characters";
    // The cast matters because std::isalpha is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    if (!std::isalpha(static_cast<unsigned char>(name[0]))) return "name must start with a letter";
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return "name may contain only letters, digits and underscores";
    // rfind with position 0 can match only at the start, so "ga_level" is refused while
    // "mega_level" passes. The comparison is case-sensitive.
    for (std::string_view prefix : kReservedPrefixes)
        if (name.rfind(prefix, 0) == 0) return "name uses the reserved prefix \"" + std::string(prefix) + "\"";
    if (event && std::find(kReservedEvents.begin(), kReservedEvents.end(), name) != kReservedEvents.end())
        return "\"" + name + "\" is a reserved event name";
    return "";
}

SimulatedAnalytics::SimulatedAnalytics(std::shared_ptr<ServiceRuntime> runtime, AnalyticsSandbox settings,
                                       std::filesystem::path pendingFile, std::function<bool()> online)
    : SimulatedService(std::move(runtime), "analytics"),
      settings_(std::move(settings)),
      file_(std::move(pendingFile)),
      online_(std::move(online)) {
    if (file_.empty()) return;
    // Events a previous run stored and never uploaded are still due.
    std::ifstream in(file_);
    // Only the number of waiting events is restored; their contents stay in the file and do not
    // appear in logged().
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) ++pending_;
    in.close();
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    // Append mode keeps the lines just counted. Opening with truncation here would lose them while
    // pending_ still included them.
    out_.open(file_, std::ios::out | std::ios::app);
    if (!out_.is_open())
        runtime_->console().error("analytics: '" + file_.string() +
                                  "' cannot be opened; events are kept in memory only");
    if (pending_ > 0) scheduleUpload();
}

SimulatedAnalytics::~SimulatedAnalytics() = default;

void SimulatedAnalytics::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void SimulatedAnalytics::LogEvent(const std::string& name, const std::vector<firebase::Parameter>& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    std::vector<std::string> problems;
    for (const firebase::Parameter& p : parameters) {
        // params holds only accepted parameters, so a dropped one uses up no place. A repeated
        // name overwrites its earlier value without growing the count, but once 25 names are held
        // a repeat is dropped like any other.
        if (params.size() >= kMaxParameters) {
            problems.push_back(p.Name + ": more than 25 parameters; dropped");
            continue;
        }
        if (const std::string e = nameError(p.Name, false); !e.empty()) {
            problems.push_back(p.Name + ": parameter " + e + "; dropped");
            continue;
        }
        if (const auto* text = std::get_if<std::string>(&p.Value)) {
            if (utf8Length(*text) > kMaxTextValue) {
                problems.push_back(p.Name + ": text value longer than 100 characters; dropped");
                continue;
            }
            params[p.Name] = *text;
        } else if (const auto* i = std::get_if<int64_t>(&p.Value)) {
            params[p.Name] = *i;
        } else {
            params[p.Name] = std::get<double>(p.Value);
        }
    }
    nlohmann::ordered_json shown = params;
    // A bad event name drops the whole event, and the parameter problems found above are then not
    // added to errors_. Only the event's own error is.
    if (const std::string e = nameError(name, true); !e.empty()) {
        errors_.push_back(name + ": event " + e);
        record("LogEvent", {{"name", name}, {"parameters", shown}}, "dropped: event " + e);
        return;
    }
    // Done before the collection check, so parameter mistakes are reported even while collection
    // is disabled.
    for (const auto& e : problems) errors_.push_back(name + "." + e);
    if (!collection_) {
        record("LogEvent", {{"name", name}, {"parameters", shown}}, "dropped: collection disabled");
        return;
    }
    Params logged{{"name", name}, {"parameters", shown}};
    if (!problems.empty()) logged["errors"] = problems;
    record("LogEvent", logged, problems.empty() ? "stored" : "stored with errors");
    logged_.push_back({name, params});
    store({{"name", name}, {"parameters", params}, {"time", runtime_->now()}});
}

// Each later check runs only while e is still empty, so the first failure is kept. The name is
// held to 24 bytes after passing the general 40-byte rule, and the value to 36 characters.
void SimulatedAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    std::string e = nameError(name, false);
    if (e.empty() && name.size() > kMaxUserPropertyName) e = "name is longer than 24 characters";
    if (e.empty() && utf8Length(value) > kMaxUserPropertyValue) e = "value is longer than 36 characters";
    if (!e.empty()) errors_.push_back(name + ": user property " + e);
    record("SetUserProperty", {{"name", name}, {"value", value}}, e.empty() ? "set" : "dropped: " + e);
}

void SimulatedAnalytics::SetUserId(const std::string& userId) {
    record("SetUserId", {{"userId", userId}}, userId.size() > 256 ? "dropped: longer than 256 characters" : "set");
}

void SimulatedAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    collection_ = enabled;
    record("SetAnalyticsCollectionEnabled", {{"enabled", enabled}}, "set");
}

// The event counts as pending even when no file is open, which is how memory-only operation still
// reaches upload.
void SimulatedAnalytics::store(const nlohmann::ordered_json& event) {
    ++pending_;
    if (out_.is_open()) {
        // An indent of -1 puts the event on one line, and JSON escapes any newline inside a
        // string, so lines and events match when the constructor counts them. The replace handler
        // substitutes invalid UTF-8, where the default handler would throw. Flushing each line
        // hands it to the system before the call returns.
        out_ << event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n' << std::flush;
        if (!out_.good()) {
            runtime_->console().error("analytics: '" + file_.string() + "' could not be written");
            // A stream keeps its error state, and every later write would be refused without this
            // reset.
            out_.clear();
        }
    }
    scheduleUpload();
}

void SimulatedAnalytics::scheduleUpload() {
    // A nonzero id means a timer is already waiting, and that one upload takes everything pending
    // when it fires. Events logged meanwhile do not postpone it.
    if (uploadTimer_) return;
    uploadTimer_ = after(settings_.uploadIntervalSeconds, [this] {
        // Cleared before upload runs, because a failed upload calls scheduleUpload, which would
        // return at once if the old id were still set.
        uploadTimer_ = 0;
        upload();
    });
}

void SimulatedAnalytics::upload() {
    if (pending_ == 0) return;
    // An empty online_ callback counts as being online.
    const bool online = !online_ || online_();
    if (!online || settings_.uploadFails) {
        record("Upload", {{"events", pending_}}, online ? "failed: server error" : "failed: offline");
        // pending_ and the file are left as they are, so the same events are tried again after
        // another full interval.
        scheduleUpload();
        return;
    }
    record("Upload", {{"events", pending_}}, "uploaded");
    uploaded_ += pending_;
    pending_ = 0;
    if (!file_.empty()) {
        // Reopening with truncation empties the file to match pending_ = 0 and leaves the stream
        // ready for the next event.
        out_.close();
        out_.open(file_, std::ios::out | std::ios::trunc);
    }
}

}  // namespace snipwell
