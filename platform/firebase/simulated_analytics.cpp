/*
 * Checks analytics calls against the naming and size limits, keeps accepted events as JSON lines
 * in a pending file, and empties that file when a timed upload succeeds. LogEvent filters the
 * parameters, then the event name, then the collection switch, and hands what is left to store.
 * The count of pending events is shared by the constructor, store and upload: the first two raise
 * it, a successful upload sets it to zero. One timer drives uploads, and a failed one sets it
 * again, so events wait until an upload succeeds.
 */
#include "platform/firebase/simulated_analytics.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

#include "engine/base/console.h"
#include "engine/base/json_limits.h"
#include "engine/prefs/staging_repair.h"
#include "platform/runtime/data_limits.h"

namespace snipwell {

namespace {

constexpr size_t kMaxNameLength = 40;
constexpr size_t kMaxParameters = 25;
constexpr size_t kMaxTextValue = 100;
constexpr size_t kMaxUserPropertyName = 24;
constexpr size_t kMaxUserPropertyValue = 36;

// Matched by case and at the start of the name. They bind events, parameters and user properties
// alike, while the event list below binds event names alone.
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

// Counts characters as UTF-8 code points by skipping continuation bytes, those of the form
// 10xxxxxx. "é" is the bytes C3 A9: C3 counts, A9 does not, so the length is 1 where size() gives
// 2.
size_t utf8Length(const std::string& s) {
    return static_cast<size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

// The first broken rule decides the text. Callers put "event ", "parameter " or "user property "
// in front of it, so the wording has to read on from there. The casts to unsigned char matter
// because isalpha and isalnum are undefined for negative char values, which bytes above 127 can
// be.
std::string SimulatedAnalytics::nameError(const std::string& name, bool event) {
    if (name.empty()) return "name is empty";
    if (name.size() > kMaxNameLength) return "name is longer than 40 characters";
    if (!std::isalpha(static_cast<unsigned char>(name[0]))) return "name must start with a letter";
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return "name may contain only letters, digits and underscores";
    // rfind with position 0 can match only at the start: "ga_level" is refused, "mega_level"
    // passes.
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
    openStore();
    // Events left by an earlier run need a timer of their own here; otherwise they would wait
    // until the next event is logged.
    if (pending_ > 0) scheduleUpload();
}

SimulatedAnalytics::StoredEvents SimulatedAnalytics::readStoredEvents(std::string_view text) {
    StoredEvents found;
    while (!text.empty()) {
        // Without a newline find returns npos, so the minimum makes the rest of the text the last
        // line. The same clamp two lines down keeps remove_prefix within the text when that last
        // line is taken.
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty()) continue;
        // Size and nesting are checked before parsing, so an overlong or too deep line never
        // reaches the parser.
        bool event = line.size() <= data_limits::kPendingLine &&
                     !engine::checkJsonLimits(line, data_limits::kJsonDepth).has_value();
        if (event) {
            // Parsing with exceptions off turns malformed text into a discarded value, which is
            // not an object. A line cut off by a crash is therefore counted as skipped.
            const auto j = nlohmann::json::parse(line.begin(), line.end(), nullptr, false);
            // The contains test has to come first: operator[] on a const object requires the key
            // to exist.
            event = j.is_object() && j.contains("name") && j["name"].is_string();
        }
        ++(event ? found.events : found.skipped);
    }
    return found;
}

void SimulatedAnalytics::openStore() {
    engine::Console& console = runtime_->console();
    const std::string name = "analytics: '" + file_.string() + "'";
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    // Events a previous run stored and never uploaded are still due.
    std::string error;
    // The file is read and counted before it is opened for appending, and an unreadable one is
    // moved aside first, so new events never follow content that could not be read.
    if (const auto text = engine::readDataFile(file_, data_limits::kPendingFile, error)) {
        const StoredEvents stored = readStoredEvents(*text);
        pending_ = stored.events;
        if (stored.skipped > 0)
            console.error(name + ": " + std::to_string(stored.skipped) + " line" + (stored.skipped > 1 ? "s" : "") +
                          " holding no event skipped");
    } else if (!engine::entryKind(file_).empty()) {
        console.error(name + " cannot be read (" + error + "); " + engine::moveAside(file_).second +
                      "; stored events start anew");
    }
    out_ = engine::DataFile::open(file_, engine::DataFile::Mode::Append, error);
    if (!out_.isOpen()) console.error(name + " cannot be opened (" + error + "); events are kept in memory only");
}

SimulatedAnalytics::~SimulatedAnalytics() = default;

void SimulatedAnalytics::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void SimulatedAnalytics::LogEvent(const std::string& name, const std::vector<firebase::Parameter>& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    std::vector<std::string> problems;
    for (const firebase::Parameter& p : parameters) {
        // Counts accepted parameters, so a dropped one takes no place: of 26 differently named
        // parameters with a bad third, the other 25 are kept. A repeated name overwrites the
        // earlier value, but once 25 are held even a repeat is dropped.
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
            // The last alternative: std::get would throw if the variant held anything but a double
            // here, so a new value type needs a branch of its own above.
            params[p.Name] = std::get<double>(p.Value);
        }
    }
    nlohmann::ordered_json shown = params;
    // The event name is checked after the parameters so that the record of a dropped event still
    // shows those that passed. Its parameter problems are not added to errors_, just the name
    // error.
    if (const std::string e = nameError(name, true); !e.empty()) {
        errors_.push_back(name + ": event " + e);
        record("LogEvent", {{"name", name}, {"parameters", shown}}, "dropped: event " + e);
        return;
    }
    // Comes before the collection check, so parameter errors are noted even while collection is
    // disabled.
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

void SimulatedAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    std::string e = nameError(name, false);
    // Reached when the general rules passed, so the name is ASCII and size() equals its
    // characters. A 30-letter name passes the limit of 40 and is refused here.
    if (e.empty() && name.size() > kMaxUserPropertyName) e = "name is longer than 24 characters";
    if (e.empty() && utf8Length(value) > kMaxUserPropertyValue) e = "value is longer than 36 characters";
    if (!e.empty()) errors_.push_back(name + ": user property " + e);
    record("SetUserProperty", {{"name", name}, {"value", value}}, e.empty() ? "set" : "dropped: " + e);
}

void SimulatedAnalytics::SetUserId(const std::string& userId) {
    record("SetUserId", {{"userId", userId}}, userId.size() > 256 ? "dropped: longer than 256 characters" : "set");
}

// Affects later LogEvent calls alone. Events already pending stay due and are still uploaded, and
// user properties and ids are recorded either way.
void SimulatedAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    collection_ = enabled;
    record("SetAnalyticsCollectionEnabled", {{"enabled", enabled}}, "set");
}

void SimulatedAnalytics::store(const nlohmann::ordered_json& event) {
    // Counted before the write and whatever its result, so an event that could not reach the file
    // is still part of the next upload.
    ++pending_;
    if (out_.isOpen()) {
        std::string error;
        // Closes a partial last line before the next event. If the file ends in {"name":"a, the
        // newline leaves that fragment as one bad line and keeps the new event whole. With
        // checkTail_ false the file is not examined. The result is false only when the newline
        // itself could not be appended, and then the event is not written and the check stays due.
        const bool freshLine = !checkTail_ || !out_.endsMidLine() || out_.append("\n", error);
        checkTail_ = !freshLine;
        // An indent of -1 keeps the event on one line, which the reader relies on since it splits
        // at newlines; newlines inside text are escaped. The replace handler substitutes invalid
        // UTF-8, where the default handler would throw.
        if (!freshLine ||
            !out_.append(event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n', error)) {
            runtime_->console().error("analytics: '" + file_.string() + "' could not be written (" + error + ")");
            checkTail_ = true;
        }
    }
    scheduleUpload();
}

void SimulatedAnalytics::scheduleUpload() {
    // A nonzero id means an upload is already due, and events stored meanwhile join it.
    if (uploadTimer_) return;
    uploadTimer_ = after(settings_.uploadIntervalSeconds, [this] {
        // Must be cleared before upload(), which calls scheduleUpload() again on failure; with the
        // old id still set, that call would return at once and no retry would follow.
        uploadTimer_ = 0;
        upload();
    });
}

void SimulatedAnalytics::upload() {
    // Returns without a new timer, so nothing runs until store starts one.
    if (pending_ == 0) return;
    // An empty online_ function counts as online.
    const bool online = !online_ || online_();
    if (!online || settings_.uploadFails) {
        record("Upload", {{"events", pending_}}, online ? "failed: server error" : "failed: offline");
        scheduleUpload();
        return;
    }
    record("Upload", {{"events", pending_}}, "uploaded");
    // The file is emptied after the upload has succeeded. A failed upload returns above with both
    // the count and the lines untouched.
    uploaded_ += pending_;
    pending_ = 0;
    std::string error;
    if (out_.isOpen() && !out_.truncate(error))
        runtime_->console().error("analytics: '" + file_.string() + "' could not be emptied (" + error + ")");
}

}  // namespace snipwell
