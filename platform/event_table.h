#pragma once
// The event log as a readable table, as the services' own debug views show what the game sent:
//   TIME     SERVICE       KIND      EVENT                          OUTCOME     PARAMETERS
//   12.350   admob         call      LoadInterstitialAd             requested   adUnitId=ca-app-pub-...
// Lines that are not JSON objects (a torn last line, a foreign line) are shown as unreadable.

#include <iosfwd>
#include <cstddef>
#include <string>
#include <string_view>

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
/// Writes every complete line of `in` as rows (with the header first when `header`); returns the
/// number of bytes consumed, so a follower can go on from there.
size_t writeEventTable(std::istream& in, std::ostream& out, const EventTableOptions& options, bool header);

}  // namespace snipwell
