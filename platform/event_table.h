#pragma once
// The event log as a readable table, as the services' own debug views show what the game sent:
//   TIME     SERVICE       KIND      EVENT                          OUTCOME     PARAMETERS
//   12.350   admob         call      LoadInterstitialAd             requested   adUnitId=ca-app-pub-...
// Lines that are not JSON objects (a torn last line, a foreign line) are shown as unreadable, and
// lines beyond the viewer's limits (data_limits::kEventLine bytes, kEventKeys keys, kJsonDepth
// levels) as skipped. Reading is linear in the input and holds at most one line of the limit.

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/event_record.h"

namespace snipwell {

struct EventTableOptions {
    /// Only this service's lines; empty: all.
    std::string service;
    /// Longest parameters column before it is cut with "...".
    size_t parametersWidth = 100;
};

/// The header line.
std::string eventTableHeader();
/// One log line as a table row; empty when the service filter leaves it out.
std::string eventTableRow(std::string_view jsonLine, const EventTableOptions& options);

/// Turns a log's bytes, given in pieces of any size, into rows on `out`.
class EventTableReader {
public:
    EventTableReader(std::ostream& out, EventTableOptions options);
    /// Writes a row for every line the bytes complete.
    void feed(std::string_view bytes) { lines_.feed(bytes); }
    /// Bytes of the complete lines so far: a last line without its newline is still being written.
    size_t consumed() const { return lines_.consumed(); }

private:
    std::ostream& out_;
    EventTableOptions options_;
    EventLineSplitter lines_;
};

/// Writes every complete line of `in` as rows (with the header first when `header`); returns the
/// number of bytes consumed, so a follower can go on from there.
size_t writeEventTable(std::istream& in, std::ostream& out, const EventTableOptions& options, bool header);

}  // namespace snipwell
