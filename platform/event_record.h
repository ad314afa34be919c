#pragma once
// One line of the event log read into its fields, and a log's bytes cut into lines, within the
// viewer's limits (data_limits::kEventLine bytes, kEventKeys keys, kJsonDepth levels). Whatever
// reads the log (the table of `snipwell events`, the session report) reads it through these, so a
// line means the same to each of them.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace snipwell {

struct EventField {
    std::string key;
    /// A text as it is, anything else as compact JSON.
    std::string shown;
    /// Set when the value is a number.
    std::optional<double> number;
};

struct EventRecord {
    /// The record's own fields in their order ("service", "event", "kind", "time", ...).
    std::vector<EventField> fields;
    /// The members of its "parameters" object, in their order.
    std::vector<EventField> parameters;

    const EventField* field(std::string_view key) const;
    const EventField* parameter(std::string_view key) const;
    /// The field's shown text, or `absent`.
    std::string text(std::string_view key, const std::string& absent = "") const;
};

enum class EventLineStatus {
    Read,
    /// Not a JSON object (a torn last line, a foreign line).
    Unreadable,
    /// Beyond a limit; the reason says which.
    Skipped,
};

struct EventLineResult {
    EventLineStatus status = EventLineStatus::Read;
    std::string why;
};

/// Reads one line (without its newline) in a single pass; `out` is complete only when Read.
EventLineResult readEventRecord(std::string_view line, EventRecord& out);

/// Cuts a log's bytes, given in pieces of any size, into lines; a line longer than the limit is
/// dropped as it comes and reported as skipped, so memory stays at one line of the limit.
class EventLineSplitter {
public:
    /// `line` is a complete line; `tooLong` when its bytes were dropped (then `line` is empty).
    using OnLine = std::function<void(std::string_view line, bool tooLong)>;
    explicit EventLineSplitter(OnLine onLine) : onLine_(std::move(onLine)) {}
    void feed(std::string_view bytes);
    /// Bytes of the complete lines so far: a last line without its newline is still being written.
    size_t consumed() const { return consumed_; }

private:
    OnLine onLine_;
    std::string line_;
    bool skipping_ = false;
    size_t consumed_ = 0;
    size_t lineBytes_ = 0;
};

/// Why a line was too long, as the readers say it.
std::string eventLineTooLong();

}  // namespace snipwell
