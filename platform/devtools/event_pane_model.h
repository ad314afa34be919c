#pragma once
// What the live event pane lists: the newest records of the event log, read from its bytes as the
// services append them, each as the columns `snipwell events` prints (time, service, call or
// callback, event, outcome, key parameters), with failures marked, and a filter by service that
// cycles through the services seen so far. Lines that are not records are listed as unreadable.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace snipwell {

struct EventPaneRow {
    std::string time;  ///< "12.350", "-" when the record has none
    std::string service;
    std::string kind;  ///< "call", "callback", ...
    std::string event;
    std::string outcome;
    std::string parameters;  ///< "adUnitId=... error={...}", cut to a width
    bool failure = false;
};

/// A record's line as a row; a line that is no JSON object gives service "?" and a failure.
EventPaneRow eventPaneRow(std::string_view jsonLine);

class EventPaneModel {
public:
    /// Keeps the newest `capacity` rows overall and as many of each service.
    explicit EventPaneModel(size_t capacity = 120);

    /// Takes log bytes in pieces of any size; a line counts once its newline has come.
    void feed(std::string_view bytes);
    /// Forgets the rows and any part line (the log was started afresh).
    void clear();

    /// The newest `count` rows the filter lets through, oldest first.
    std::vector<const EventPaneRow*> newest(size_t count) const;

    /// The service shown (empty: all).
    const std::string& filter() const { return filter_; }
    /// Steps the filter to the next (+1) or previous (-1) of: all, then the services seen, by name.
    void cycleFilter(int direction);
    /// Goes up with every change of what newest() returns.
    uint64_t version() const { return version_; }

private:
    void add(EventPaneRow row);

    size_t capacity_;
    std::deque<EventPaneRow> all_;
    std::map<std::string, std::deque<EventPaneRow>> byService_;
    std::string filter_;
    std::string line_;
    bool skipping_ = false;
    uint64_t version_ = 0;
};

}  // namespace snipwell
