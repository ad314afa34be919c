/*
 * Cuts a byte stream into lines, turns each non-empty line into a row of display strings and keeps
 * the rows in bounded queues. feed() carries an unfinished line over to its next call and passes
 * finished ones through eventPaneRow() to add(). A row is stored twice, in a queue for all and in
 * one for its service, so a busy service cannot push a quiet one's rows out of its filtered view.
 * newest() picks the queue by the filter, and the version tells a viewer when to ask again.
 */
#include "platform/devtools/event_pane_model.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/base/json_limits.h"
#include "platform/runtime/data_limits.h"

namespace snipwell {

namespace {

using nlohmann::ordered_json;

// The pane shows one screen line per record; longer records are someone's dump, not a call.
constexpr size_t kLineLimit = 64u << 10;
constexpr size_t kParametersWidth = 110;

std::string shown(const ordered_json& v) {
    if (v.is_string()) return v.get<std::string>();
    // The replace handler puts a substitute for invalid UTF-8, where the default one would throw.
    return v.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

bool startsWith(const std::string& s, std::string_view prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// A failure as the services report one: an error or exception among the parameters, a failed
// task, a callback named for a failure, or a call or callback that failed, threw or went missing.
bool isFailure(const ordered_json& record, const std::string& event, const std::string& outcome) {
    if (event.find("Fail") != std::string::npos) return true;
    for (std::string_view word : {"fail", "threw", "lost", "ignored", "throttled"})
        if (startsWith(outcome, word)) return true;
    const auto p = record.find("parameters");
    if (p == record.end() || !p->is_object()) return false;
    // A null, empty or "NoError" error is a report of success, so only other values count.
    if (const auto e = p->find("error"); e != p->end() && !e->is_null() && *e != "NoError" && *e != "") return true;
    if (const auto f = p->find("faulted"); f != p->end() && *f == true) return true;
    // The key alone marks a failure here, whatever its value.
    return p->contains("exception");
}

EventPaneRow unreadable(std::string why) {
    EventPaneRow row;
    row.time = "-";
    row.service = "?";
    row.event = std::move(why);
    row.failure = true;
    return row;
}

}  // namespace

EventPaneRow eventPaneRow(std::string_view jsonLine) {
    // Depth is checked before parsing, so a line nested too deep does not reach the parser.
    if (engine::checkJsonLimits(jsonLine, data_limits::kJsonDepth)) return unreadable("(line nested too deep)");
    // With exceptions off, a bad line comes back as a discarded value.
    const ordered_json record = ordered_json::parse(jsonLine.begin(), jsonLine.end(), nullptr, false);
    if (record.is_discarded() || !record.is_object())
        return unreadable("(unreadable line: " + std::string(jsonLine.substr(0, 60)) + ")");
    EventPaneRow row;
    const auto text = [&](const char* key, const char* absent) {
        const auto it = record.find(key);
        return it == record.end() ? std::string(absent) : shown(*it);
    };
    row.service = text("service", "?");
    row.kind = text("kind", "");
    row.event = text("event", "?");
    row.outcome = text("outcome", "");
    row.time = "-";
    if (const auto t = record.find("time"); t != record.end() && t->is_number()) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.3f", t->get<double>());
        row.time = buf;
    }
    const auto add = [&](const std::string& key, const ordered_json& value) {
        // Checked before adding, so one long value may overshoot; the cut below brings the text
        // back to 110 bytes and the dots.
        if (row.parameters.size() > kParametersWidth) return;
        row.parameters += (row.parameters.empty() ? "" : " ") + key + "=" + shown(value);
    };
    if (const auto p = record.find("parameters"); p != record.end() && p->is_object())
        for (const auto& [k, v] : p->items()) add(k, v);
    for (const auto& [k, v] : record.items())
        if (k != "service" && k != "event" && k != "kind" && k != "time" && k != "parameters" && k != "outcome")
            add(k, v);
    if (row.parameters.size() > kParametersWidth) row.parameters = row.parameters.substr(0, kParametersWidth) + "...";
    row.failure = isFailure(record, row.event, row.outcome);
    return row;
}

EventPaneModel::EventPaneModel(size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {}

void EventPaneModel::feed(std::string_view bytes) {
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        // Counted before the piece is appended, so line_ does not grow past the limit. With 65,000
        // bytes held, a piece of 600 makes 65,600, over 65,536: the line is dropped and skipped up
        // to its newline.
        if (!skipping_ && line_.size() + piece.size() > kLineLimit) {
            skipping_ = true;
            line_.clear();
        }
        if (!skipping_) line_.append(piece);
        if (end == std::string_view::npos) return;
        bytes.remove_prefix(end + 1);
        if (skipping_)
            add(unreadable("(line skipped: longer than " + std::to_string(kLineLimit) + " bytes)"));
        else if (!line_.empty())
            add(eventPaneRow(line_));
        line_.clear();
        skipping_ = false;
    }
}

void EventPaneModel::clear() {
    all_.clear();
    byService_.clear();
    line_.clear();
    skipping_ = false;
    ++version_;
}

void EventPaneModel::add(EventPaneRow row) {
    auto& mine = byService_[row.service];
    mine.push_back(row);
    if (mine.size() > capacity_) mine.pop_front();
    all_.push_back(std::move(row));
    if (all_.size() > capacity_) all_.pop_front();
    ++version_;
}

// The pointers lead into the queues, so they are good only until the next feed() or clear().
std::vector<const EventPaneRow*> EventPaneModel::newest(size_t count) const {
    const std::deque<EventPaneRow>* rows = &all_;
    if (!filter_.empty()) {
        const auto it = byService_.find(filter_);
        if (it == byService_.end()) return {};
        rows = &it->second;
    }
    std::vector<const EventPaneRow*> out;
    const size_t first = rows->size() > count ? rows->size() - count : 0;
    for (size_t i = first; i < rows->size(); ++i) out.push_back(&(*rows)[i]);
    return out;
}

void EventPaneModel::cycleFilter(int direction) {
    std::vector<std::string> choices{""};
    for (const auto& [service, rows] : byService_) choices.push_back(service);
    // A filter whose service is gone after clear() matches no choice and counts as the first, all
    // services.
    size_t at = 0;
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i] == filter_) at = i;
    const size_t n = choices.size();
    // Stepping back adds n - 1: of 4 choices, index 0 goes to (0 + 4 + 3) % 4 = 3, the last.
    at = (at + n + (direction < 0 ? n - 1 : 1)) % n;
    filter_ = choices[at];
    ++version_;
}

}  // namespace snipwell
