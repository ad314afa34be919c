/*
 * Gathers the figures of one data folder from its event log and its state files.
 * readSessionFigures first streams the log through a FolderReader, which rebuilds runs, scenes,
 * levels and ads from records in log order, and then takes single values from the state files. A
 * file that cannot be used adds a line to problems and leaves its figures at their defaults, so
 * the other sources still count. Log order matters throughout: a new run is recognised only by the
 * service time stepping back.
 */
#include "platform/report/session_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/prefs/data_file.h"
#include "platform/event_log.h"
#include "platform/event_record.h"
#include "platform/report/ad_event.h"
#include "platform/runtime/data_limits.h"
#include "platform/runtime/state_file.h"

namespace snipwell::report {

namespace {

using nlohmann::json;

/// Service time runs from 0 at each launch; a step back this large starts the next run.
constexpr double kRunRestart = 1e-6;

// Feed it the lines in log order through line, then call finish once, or the last run stays open.
// Results go straight into the SessionFigures passed in, which must outlive the reader; only the
// analytics counts are held back until analyticsInto.
class FolderReader {
public:
    explicit FolderReader(SessionFigures& f) : f_(f) {}

    // Only a record that was read counts in records and reaches the figures. Overlong lines are
    // counted as skipped without being parsed.
    void line(std::string_view text, bool tooLong) {
        if (tooLong) {
            ++f_.skipped;
            return;
        }
        EventRecord r;
        const EventLineResult read = readEventRecord(text, r);
        if (read.status == EventLineStatus::Skipped) ++f_.skipped;
        if (read.status == EventLineStatus::Unreadable) ++f_.unreadable;
        if (read.status != EventLineStatus::Read) return;
        ++f_.records;
        record(r);
    }

    // A run is otherwise closed only when the next one begins, so the last needs this call. A log
    // without records has no run to close.
    void finish() {
        if (f_.runs.empty()) return;
        closeRun();
    }

private:
    // Finds the run a record belongs to, opening one for the first record and whenever time steps
    // back. After 42.5, a record at 0.2 closes the run and starts another. The returned reference
    // is good only until the next run is added to the vector.
    Run& run(double time) {
        if (f_.runs.empty()) {
            f_.runs.emplace_back();
        } else if (time < last_ - kRunRestart) {
            closeRun();
            f_.runs.emplace_back();
        }
        // A step back within the tolerance must not lower last_, which serves as the end of the
        // run.
        last_ = std::max(last_, time);
        return f_.runs.back();
    }

    // Whatever is still open ends at the latest time seen in the run: the last scene, unfinished
    // levels and ads never closed. An open ad is recognised by its end of -1, which lies before
    // its start.
    void closeRun() {
        Run& r = f_.runs.back();
        r.end = last_;
        if (!r.scenes.empty()) r.scenes.back().end = last_;
        for (Span& level : r.levels)
            if (level.outcome == "unfinished") level.end = last_;
        for (AdSpan& ad : r.ads)
            if (!ad.failed && ad.end < ad.start) ad.end = last_;
        // Without this reset the next run's small times would keep falling below the old last_,
        // and each record would open yet another run. The indices in shownAt_ point into this
        // run's ads and mean nothing in the next.
        last_ = 0.0;
        shownAt_.clear();
    }

    void record(const EventRecord& r) {
        const EventField* t = r.field("time");
        // A record without a numeric time takes the latest one seen, so it joins the current run
        // and cannot start a new one.
        const double time = t && t->number ? *t->number : last_;
        Run& current = run(time);
        const std::string service = r.text("service");
        const std::string event = r.text("event");
        const std::string kind = r.text("kind");
        const std::string outcome = r.text("outcome");
        if (kind == "callback" && isFault(outcome)) ++f_.faults[service][outcome];

        // A scene ends when the next one loads. Its end is set to its start for now and is
        // corrected here or in closeRun.
        if (service == "game" && event == "LoadScene") {
            if (!current.scenes.empty()) current.scenes.back().end = time;
            current.scenes.push_back({param(r, "scene"), time, time, {}});
        } else if (service == "bytebrew" && event == "NewProgressionEvent") {
            level(current, r, time);
        } else if (service == "consent") {
            f_.consent.steps.push_back(step(r));
        } else if (service == "remoteconfig") {
            f_.remoteConfig.steps.push_back(step(r));
        }
        // Ad events are looked for in each record whatever its service, and one record may yield
        // several.
        for (const AdEvent& ad : readAdEvents(r)) adEvent(current, ad, time);
        analytics(r, service, event, outcome);
    }

    static bool isFault(const std::string& outcome) {
        static const std::set<std::string> faults = {
            "lost", "delayed", "held back", "delivered again", "delivered late", "delivered out of order"};
        return faults.count(outcome) != 0;
    }

    // A missing parameter gives an empty string, so callers need no null check.
    static std::string param(const EventRecord& r, std::string_view key) {
        const EventField* p = r.parameter(key);
        return p ? p->shown : std::string();
    }

    // Without parameters the brackets are left out, giving just "event: outcome".
    static std::string step(const EventRecord& r) {
        std::string text = r.text("event") + ": " + r.text("outcome");
        std::string params;
        for (const EventField& p : r.parameters) params += (params.empty() ? "" : ", ") + p.key + "=" + p.shown;
        if (!params.empty()) text += " (" + params + ")";
        return text;
    }

    // Only Started, Completed and Failed have an effect. A win or failure is counted before its
    // start is looked for, so wins and failures together can exceed levelsStarted.
    void level(Run& current, const EventRecord& r, double time) {
        const std::string type = param(r, "progressionType");
        const std::string label = param(r, "environment") + " " + param(r, "stage");
        if (type == "Started") {
            ++f_.levelsStarted;
            current.levels.push_back({label, time, time, "unfinished"});
            return;
        }
        if (type != "Completed" && type != "Failed") return;
        const bool won = type == "Completed";
        ++(won ? f_.levelsWon : f_.levelsFailed);
        // The search runs backwards so that an end closes the latest open attempt. If a level was
        // started at 5 and again at 20, a Completed at 30 closes the second, and the first stays
        // unfinished.
        for (auto it = current.levels.rbegin(); it != current.levels.rend(); ++it) {
            if (it->label == label && it->outcome == "unfinished") {
                it->outcome = won ? "won" : "failed";
                it->end = time;
                return;
            }
        }
        // An end without its start (the log began mid-level): shown at the moment it ended.
        current.levels.push_back({label, time, time, won ? "won" : "failed"});
    }

    void adEvent(Run& current, const AdEvent& ad, double time) {
        FunnelRow& row = f_.funnel[ad.network][ad.format];
        ++row.counts[static_cast<size_t>(ad.step)];
        // Errors are counted by text for loads and shows alike; the step counters keep the two
        // apart.
        if (!ad.error.empty()) ++row.errors[ad.error];
        if (ad.step == AdStep::Paid) {
            f_.revenue.byNetwork[ad.network] += ad.revenue;
            f_.revenue.byFormat[ad.format] += ad.revenue;
            f_.revenue.total += ad.revenue;
        }
        // Banners and MRecs count in the funnel and in revenue but get no span, because ads holds
        // only full-screen ones.
        if (ad.format == "Banner" || ad.format == "MRec") return;
        const auto key = std::make_pair(ad.network, ad.format);
        if (ad.step == AdStep::Shown) {
            // An index is stored rather than a pointer, since the vector may move as it grows. The
            // end of -1 marks the ad as open until Closed or closeRun sets it.
            shownAt_[key] = current.ads.size();
            current.ads.push_back({ad.network, ad.format, time, -1.0, false});
        } else if (ad.step == AdStep::Closed) {
            const auto it = shownAt_.find(key);
            // A close without a show in this run has no span to end, though its step was counted
            // above.
            if (it == shownAt_.end()) return;
            current.ads[it->second].end = time;
            shownAt_.erase(it);
        } else if (ad.step == AdStep::ShowFailed) {
            current.ads.push_back({ad.network, ad.format, time, time, true});
        }
    }

    void analytics(const EventRecord& r, const std::string& service, const std::string& event,
                   const std::string& outcome) {
        std::string name = event;
        if (service == "analytics") {
            // An upload is a batch, not an event: its "events" number is added to the total only
            // if the outcome is "uploaded", and it gets no row of its own.
            if (event == "Upload") {
                if (const EventField* n = r.parameter("events"); n && n->number && outcome == "uploaded")
                    f_.uploadedEvents += static_cast<uint64_t>(std::max(0.0, *n->number));
                return;
            }
            if (event != "LogEvent") return;
            name = param(r, "name");
            if (name == "AdPaid") placementRevenue(r);
        } else if (service == "bytebrew") {
            // These two event names are too general to count by, so the custom name or progression
            // type is appended, as in "NewProgressionEvent Started".
            if (event == "NewCustomEvent") name = event + " " + param(r, "eventName");
            if (event == "NewProgressionEvent") name = event + " " + param(r, "progressionType");
        } else if (service != "appsflyer" || r.text("kind") != "call") {
            return;
        }
        ++analytics_[{service, name, outcome}];
    }

    void placementRevenue(const EventRecord& r) {
        const EventField* p = r.parameter("parameters");
        if (!p) return;
        // With exceptions turned off, bad JSON gives a discarded value, which fails the is_object
        // test. The contains checks must come first, because indexing a const object with a
        // missing key is undefined.
        const json values = json::parse(p->shown, nullptr, false);
        if (!values.is_object() || !values.contains("Revenue") || !values["Revenue"].is_number()) return;
        const std::string placement = values.contains("Placeholder") && values["Placeholder"].is_string()
                                          ? values["Placeholder"].get<std::string>()
                                          : "?";
        f_.revenue.byPlacement[placement] += values["Revenue"].get<double>();
    }

public:
    // The map is ordered by its key tuple, which yields the order by service, name and outcome
    // that SessionFigures promises.
    void analyticsInto(std::vector<AnalyticsRow>& rows) const {
        for (const auto& [key, count] : analytics_)
            rows.push_back({std::get<0>(key), std::get<1>(key), std::get<2>(key), count});
    }

private:
    SessionFigures& f_;
    double last_ = 0.0;
    // The open full-screen ad for each network and format, as an index into the current run's ads.
    // A second show before a close replaces the entry, leaving the earlier ad for closeRun to end.
    std::map<std::pair<std::string, std::string>, size_t> shownAt_;
    std::map<std::tuple<std::string, std::string, std::string>, uint64_t> analytics_;
};

void readEventLog(const std::filesystem::path& dataDir, SessionFigures& f) {
    const std::filesystem::path file = EventLog::pathIn(dataDir);
    std::string error;
    const engine::DataFile log = engine::DataFile::open(file, engine::DataFile::Mode::Read, error);
    if (!log.isOpen()) {
        f.problems.push_back(error == "no such file" ? "no event log (events.jsonl)"
                                                     : "events.jsonl cannot be read (" + error + ")");
        return;
    }
    FolderReader reader(f);
    // The callback holds reader by reference, so reader has to be declared before the splitter and
    // outlive it.
    EventLineSplitter lines([&reader](std::string_view line, bool tooLong) { reader.line(line, tooLong); });
    std::vector<char> chunk(64 * 1024);
    // Reads at an explicit offset in 64 KiB chunks, so the log is never in memory whole. A read
    // interrupted by a signal is repeated at the same offset.
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(log.fd(), chunk.data(), chunk.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        lines.feed(std::string_view(chunk.data(), static_cast<size_t>(n)));
        at += n;
    }
    reader.finish();
    reader.analyticsInto(f.analytics);
}

/// A state file as JSON; null when it is missing (then nothing is said) or unusable (then why).
json readState(const std::filesystem::path& file, size_t cap, SessionFigures& f) {
    std::string error;
    const auto text = engine::readDataFile(file, cap, error);
    if (!text) {
        if (error != "no such file") f.problems.push_back(file.filename().string() + " cannot be read (" + error + ")");
        return nullptr;
    }
    json state;
    // An empty reason means that state now holds the parsed content; otherwise the reason is
    // passed on under the file's name.
    if (const std::string why = StateFile::problemWith(*text, state); !why.empty()) {
        f.problems.push_back(file.filename().string() + ": " + why);
        return nullptr;
    }
    return state;
}

// Strings are taken as they are because dump would put them in quotes; other values appear as
// JSON, such as true or 5.
std::string shownValue(const json& v) {
    return v.is_string() ? v.get<std::string>() : v.dump();
}

void readStateFiles(const std::filesystem::path& dataDir, SessionFigures& f) {
    // The cap is 16 MiB. A null result fails is_object, so a missing or unusable file simply
    // leaves the fields unset; the same holds for the two files below.
    const json prefs = readState(dataDir / "prefs.json", 16u << 20, f);
    if (prefs.is_object() && prefs.contains("SDKsessionNumber") && prefs["SDKsessionNumber"].is_number_integer())
        f.sessionNumber = prefs["SDKsessionNumber"].get<int64_t>();

    const json consent = readState(dataDir / "consent.json", data_limits::kStateFile, f);
    if (consent.is_object()) {
        if (consent.contains("status")) f.consent.storedStatus = shownValue(consent["status"]);
        if (consent.contains("declined") && consent["declined"].is_boolean())
            f.consent.declined = consent["declined"].get<bool>();
    }

    const json remote = readState(dataDir / "remote_config.json", data_limits::kStateFile, f);
    if (remote.is_object()) {
        if (remote.contains("active") && remote["active"].is_object())
            for (const auto& [k, v] : remote["active"].items()) f.remoteConfig.active[k] = shownValue(v);
        if (remote.contains("fetchTime") && remote["fetchTime"].is_number())
            f.remoteConfig.fetchTime = remote["fetchTime"].get<double>();
    }

    std::string error;
    const auto pending = engine::readDataFile(dataDir / "analytics_pending.jsonl", data_limits::kPendingFile, error);
    if (!pending) {
        if (error != "no such file") f.problems.push_back("analytics_pending.jsonl cannot be read (" + error + ")");
        return;
    }
    // Counts non-empty lines without parsing them. For "a", an empty line and an unterminated "b"
    // the result is 2: min turns the failed search for a newline into the end of the text, so the
    // last line still counts.
    for (size_t at = 0; at < pending->size();) {
        const size_t end = std::min(pending->find('\n', at), pending->size());
        if (end > at) ++f.pendingEvents;
        at = end + 1;
    }
}

}  // namespace

SessionFigures readSessionFigures(const std::filesystem::path& dataDir) {
    SessionFigures f;
    f.folder = dataDir.string();
    readEventLog(dataDir, f);
    readStateFiles(dataDir, f);
    return f;
}

}  // namespace snipwell::report
